package com.lanx.morva.template;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.ZonedDateTime;
import java.time.format.DateTimeFormatter;
import java.util.Base64;
import java.util.UUID;

/**
 * An e-mail draft with a picture attached, as an RFC 5322 message: MIME
 * multipart/mixed with a short text part and the file as base64 (76-char
 * lines), CRLF line ends, marked "X-Unsent: 1" so that a mail client opens it
 * as a draft to be addressed and sent.
 */
final class MailDraft {
    private static final String CRLF = "\r\n";

    private MailDraft() {
    }

    /** Writes a draft carrying {@code attachment} as a new .eml file in {@code outbox}. */
    static Path write(Path attachment, Path outbox) throws IOException {
        byte[] bytes = Files.readAllBytes(attachment);
        String name = safeFileName(attachment.getFileName().toString());
        return NumberedFile.write(outbox, "message", ".eml", compose(name, bytes).getBytes(StandardCharsets.US_ASCII));
    }

    static String compose(String fileName, byte[] bytes) {
        String boundary = "=_dressup_" + UUID.randomUUID();
        String type = fileName.toLowerCase().endsWith(".png") ? "image/png" : "application/octet-stream";
        StringBuilder m = new StringBuilder();
        m.append("From: Dress-up <dressup@localhost>").append(CRLF);
        m.append("Subject: My dress-up picture").append(CRLF);
        m.append("Date: ").append(DateTimeFormatter.RFC_1123_DATE_TIME.format(ZonedDateTime.now())).append(CRLF);
        m.append("Message-ID: <").append(UUID.randomUUID()).append("@dressup.localhost>").append(CRLF);
        m.append("MIME-Version: 1.0").append(CRLF);
        m.append("X-Unsent: 1").append(CRLF);
        m.append("Content-Type: multipart/mixed; boundary=\"").append(boundary).append('"').append(CRLF);
        m.append(CRLF);
        m.append("This is a multi-part message in MIME format.").append(CRLF);
        m.append("--").append(boundary).append(CRLF);
        m.append("Content-Type: text/plain; charset=UTF-8").append(CRLF);
        m.append("Content-Transfer-Encoding: 7bit").append(CRLF);
        m.append(CRLF);
        m.append("Here is the picture I made in the dress-up game.").append(CRLF);
        m.append("--").append(boundary).append(CRLF);
        m.append("Content-Type: ").append(type).append("; name=\"").append(fileName).append('"').append(CRLF);
        m.append("Content-Transfer-Encoding: base64").append(CRLF);
        m.append("Content-Disposition: attachment; filename=\"").append(fileName).append('"').append(CRLF);
        m.append(CRLF);
        String encoded = Base64.getMimeEncoder(76, CRLF.getBytes(StandardCharsets.US_ASCII)).encodeToString(bytes);
        m.append(encoded);
        if (!encoded.isEmpty()) {
            m.append(CRLF);
        }
        m.append("--").append(boundary).append("--").append(CRLF);
        return m.toString();
    }

    // Header parameter values stay plain printable ASCII without quotes.
    private static String safeFileName(String name) {
        StringBuilder safe = new StringBuilder();
        for (char c : name.toCharArray()) {
            safe.append(c >= 0x20 && c < 0x7f && c != '"' && c != '\\' ? c : '_');
        }
        return safe.length() == 0 ? "picture.png" : safe.toString();
    }
}
