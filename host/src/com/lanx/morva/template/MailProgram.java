package com.lanx.morva.template;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Hands an e-mail to the desktop's mail program, as a phone opens its mail
 * app: the program named by the system property "dressup.mailProgram"
 * (the runner sets "xdg-email" for a window; headless runs set none) is
 * looked up on PATH and started with the picture attached. It is not waited
 * for: the mail program stays open as long as the person likes.
 */
final class MailProgram {
    private MailProgram() {
    }

    /** True when a mail program was started for {@code picture}. */
    static boolean open(Path picture) {
        String name = System.getProperty("dressup.mailProgram", "");
        Path program = name.isEmpty() ? null : onPath(name);
        if (program == null) {
            return false;
        }
        String[] command = {program.toString(), "--subject", "My dress-up picture", "--attach", picture.toString()};
        HostRecord.record("mailProgram", (Object[]) command);
        try {
            new ProcessBuilder(command).redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD).start();
            return true;
        } catch (IOException failed) {
            System.err.println("host: starting the mail program failed: " + failed);
            return false;
        }
    }

    private static Path onPath(String name) {
        if (name.contains(File.separator)) {
            Path direct = Paths.get(name);
            return Files.isExecutable(direct) ? direct : null;
        }
        for (String folder : System.getenv().getOrDefault("PATH", "").split(File.pathSeparator)) {
            Path candidate = Paths.get(folder.isEmpty() ? "." : folder, name);
            if (Files.isExecutable(candidate)) {
                return candidate;
            }
        }
        return null;
    }
}
