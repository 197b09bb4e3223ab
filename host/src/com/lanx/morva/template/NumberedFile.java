package com.lanx.morva.template;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Writes a new file "prefix-0001.ext", "prefix-0002.ext", ... in a folder:
 * the number after the highest one present, created with CREATE_NEW so that
 * an earlier file is never overwritten, even by a writer racing this one.
 */
final class NumberedFile {
    private static final int MAX_ATTEMPTS = 10000;

    private NumberedFile() {
    }

    /** Writes {@code bytes} to the next free name and syncs it; the path written. */
    static Path write(Path folder, String prefix, String extension, byte[] bytes) throws IOException {
        int number = highestNumber(folder, prefix, extension) + 1;
        for (int attempt = 0; attempt < MAX_ATTEMPTS; attempt++, number++) {
            Path target = folder.resolve(String.format("%s-%04d%s", prefix, number, extension));
            FileChannel channel;
            try {
                channel = FileChannel.open(target, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE);
            } catch (FileAlreadyExistsException taken) {
                continue;
            }
            try (channel) {
                ByteBuffer buffer = ByteBuffer.wrap(bytes);
                while (buffer.hasRemaining()) {
                    channel.write(buffer);
                }
                channel.force(true);
            } catch (IOException | RuntimeException failed) {
                // Leave no half-written file under a name a later copy would skip.
                Files.deleteIfExists(target);
                throw failed;
            }
            return target;
        }
        throw new IOException("no free name for " + prefix + " in " + folder);
    }

    private static int highestNumber(Path folder, String prefix, String extension) throws IOException {
        Pattern pattern = Pattern.compile(Pattern.quote(prefix) + "-(\\d{1,9})" + Pattern.quote(extension));
        int highest = 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder)) {
            for (Path entry : entries) {
                Matcher match = pattern.matcher(entry.getFileName().toString());
                if (match.matches()) {
                    highest = Math.max(highest, Integer.parseInt(match.group(1)));
                }
            }
        }
        return highest;
    }
}
