package com.lanx.morva.template;

import java.io.ByteArrayOutputStream;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Paths as the game names them. The game's paths are bytes; the bridge hands
 * them over as UTF-16 in which each byte that was not valid UTF-8 is the lone
 * surrogate U+DC00 + byte (U+DC80 to U+DCFF). {@link #of} rebuilds the very
 * bytes and opens them through a file URI, whose percent escapes are taken
 * as raw bytes: the path is the game's file whatever the VM's file-name
 * encoding (plain ASCII under the C locale), emoji and Latin-1 names included.
 */
final class NativePath {
    private static final int ESCAPE_BASE = 0xDC00;
    private static final String UNRESERVED =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";

    private NativePath() {
    }

    /** The file the game named with {@code text}; a relative one is taken from the working folder. */
    static Path of(String text) {
        String raw = percentEncode(bytes(text));
        if (!raw.startsWith("/")) {
            raw = Paths.get("").toAbsolutePath().toUri().getRawPath() + raw;
        }
        return Path.of(URI.create("file://" + raw));
    }

    /** The game's bytes of {@code text}: UTF-8, with escaped bytes restored. */
    static byte[] bytes(String text) {
        ByteArrayOutputStream out = new ByteArrayOutputStream(text.length());
        for (int i = 0; i < text.length(); ) {
            int point = text.codePointAt(i);
            if (point >= ESCAPE_BASE + 0x80 && point <= ESCAPE_BASE + 0xFF) {
                out.write(point - ESCAPE_BASE);
            } else {
                out.writeBytes(new String(Character.toChars(point)).getBytes(StandardCharsets.UTF_8));
            }
            i += Character.charCount(point);
        }
        return out.toByteArray();
    }

    private static String percentEncode(byte[] bytes) {
        StringBuilder out = new StringBuilder(bytes.length);
        for (byte b : bytes) {
            char c = (char) (b & 0xff);
            if (c < 0x80 && UNRESERVED.indexOf(c) >= 0) {
                out.append(c);
            } else {
                out.append('%').append(Character.toUpperCase(Character.forDigit(c >> 4, 16)))
                    .append(Character.toUpperCase(Character.forDigit(c & 0xf, 16)));
            }
        }
        return out.toString();
    }
}
