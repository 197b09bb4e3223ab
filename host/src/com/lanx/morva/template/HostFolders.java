package com.lanx.morva.template;

import java.io.IOException;
import java.net.URI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The folders the desktop host writes to, set by the runner as system
 * properties and read at each call: "dressup.album" (default
 * ~/Pictures/dressup) and "dressup.outbox" (default "outbox" in the working
 * directory). A value is a path as the game names paths (see NativePath),
 * or a "file:" URI, which keeps any bytes through the VM's options. A
 * folder is created when missing.
 */
final class HostFolders {
    private HostFolders() {
    }

    static Path album() throws IOException {
        return ensure("dressup.album", Paths.get(System.getProperty("user.home"), "Pictures", "dressup"));
    }

    static Path outbox() throws IOException {
        return ensure("dressup.outbox", Paths.get("outbox"));
    }

    private static Path ensure(String property, Path fallback) throws IOException {
        String value = System.getProperty(property);
        Path folder = value == null ? fallback
            : value.startsWith("file:") ? Path.of(URI.create(value)) : NativePath.of(value);
        Path path = folder.toAbsolutePath();
        Files.createDirectories(path);
        return path;
    }
}
