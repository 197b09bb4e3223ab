package com.lanx.morva.template;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The folders the desktop host writes to, set by the runner as system
 * properties and read at each call: "dressup.album" (default
 * ~/Pictures/dressup) and "dressup.outbox" (default "outbox" in the working
 * directory). A folder is created when missing.
 */
final class HostFolders {
    private HostFolders() {
    }

    static Path album() throws IOException {
        String fallback = Paths.get(System.getProperty("user.home"), "Pictures", "dressup").toString();
        return ensure(System.getProperty("dressup.album", fallback));
    }

    static Path outbox() throws IOException {
        String fallback = Paths.get("").toAbsolutePath().resolve("outbox").toString();
        return ensure(System.getProperty("dressup.outbox", fallback));
    }

    private static Path ensure(String folder) throws IOException {
        Path path = Paths.get(folder).toAbsolutePath();
        Files.createDirectories(path);
        return path;
    }
}
