package com.lanx.morva.template;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;

/**
 * Hands an e-mail to the desktop's mail program, as a phone opens its mail
 * app: the program named by the system property "dressup.mailProgram"
 * (the runner sets "xdg-email" for a window; headless runs set none) is
 * looked up on PATH and started with the picture attached. It is not waited
 * for: the mail program stays open as long as the person likes.
 *
 * Only a mail client gets the draft: without one, xdg-email falls back to a
 * web browser, which opens an error page and drops the attachment. The
 * program is started only when the desktop's "mailto" handler is known
 * ({@link MailHandler}) and is no browser.
 *
 * The picture's path goes over as its very bytes: the VM would turn a name
 * that is not valid in its file-name encoding (any non-ASCII under the C
 * locale, a Latin-1 byte under UTF-8) into question marks or U+FFFD. So the
 * program is started through /bin/sh, which gets the path as octal escapes
 * in plain ASCII and rebuilds the bytes with printf.
 */
final class MailProgram {
    /** What became of a draft. */
    enum Outcome {
        OPENED("MailOpened"),
        /** The runner asks for no mail program (a headless run). */
        NOT_ASKED("MailKept"),
        NO_MAIL_PROGRAM("MailNoProgram"),
        FAILED("MailProgramFailed");

        /** The key of the notice's title among the texts (Texts). */
        final String notice;

        Outcome(String notice) {
            this.notice = notice;
        }
    }

    private static final String SUBJECT = "My dress-up picture";
    // $0 the program, $1 the subject, $2 the escaped path; the trailing "x"
    // keeps a path's last newline from the command substitution.
    private static final String SCRIPT = "p=$(printf '%bx' \"$2\"); exec \"$0\" --subject \"$1\" --attach \"${p%x}\"";

    private MailProgram() {
    }

    /** Starts the mail program for {@code picture} when the desktop has one. */
    static Outcome open(Path picture) {
        String name = System.getProperty("dressup.mailProgram", "");
        if (name.isEmpty()) {
            return Outcome.NOT_ASKED;
        }
        Path program = onPath(name);
        if (program == null || !MailHandler.isMailClient()) {
            return Outcome.NO_MAIL_PROGRAM;
        }
        HostRecord.record("mailProgram", program.toString(), "--subject", SUBJECT, "--attach", picture.toString());
        String[] command = {"/bin/sh", "-c", SCRIPT, program.toString(), SUBJECT, escaped(bytesOf(picture))};
        try {
            // Not waited for: xdg-email may run the mail program in the foreground.
            new ProcessBuilder(command).redirectOutput(ProcessBuilder.Redirect.DISCARD)
                    .redirectError(ProcessBuilder.Redirect.DISCARD).start();
            return Outcome.OPENED;
        } catch (IOException failed) {
            System.err.println("host: starting the mail program failed: " + failed);
            return Outcome.FAILED;
        }
    }

    /** The file system's bytes of {@code path}: the URI form keeps them as percent escapes. */
    static byte[] bytesOf(Path path) {
        String raw = path.toAbsolutePath().toUri().getRawPath();
        byte[] out = new byte[raw.length()];
        int length = 0;
        for (int i = 0; i < raw.length(); i++) {
            char c = raw.charAt(i);
            if (c == '%' && i + 2 < raw.length()) {
                out[length++] = (byte) Integer.parseInt(raw.substring(i + 1, i + 3), 16);
                i += 2;
            } else {
                out[length++] = (byte) c;
            }
        }
        // A folder's URI ends in '/', which the file's own name never does.
        if (length > 1 && out[length - 1] == '/') {
            length--;
        }
        return Arrays.copyOf(out, length);
    }

    /** {@code bytes} in plain ASCII for printf's %b: every other byte as \0ooo. */
    static String escaped(byte[] bytes) {
        StringBuilder out = new StringBuilder(bytes.length);
        for (byte b : bytes) {
            int c = b & 0xff;
            if (c >= 0x20 && c < 0x7f && c != '\\') {
                out.append((char) c);
            } else {
                out.append("\\0").append((char) ('0' + (c >> 6))).append((char) ('0' + ((c >> 3) & 7)))
                    .append((char) ('0' + (c & 7)));
            }
        }
        return out.toString();
    }

    static Path onPath(String name) {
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
