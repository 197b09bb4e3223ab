package com.lanx.morva.template;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Writes a new file "prefix-0001.ext", "prefix-0002.ext", ... in a folder:
 * the number after the highest one present. The bytes go to a hidden
 * temporary file first, are synced, and only then get their name, by a hard
 * link that fails when the name is taken: a file under a numbered name is
 * always whole, even when the process is killed half-way, and an earlier
 * file is never overwritten, even by a writer racing this one.
 */
final class NumberedFile {
    private static final int MAX_ATTEMPTS = 10000;
    private static final String PARTIAL = ".partial";

    private NumberedFile() {
    }

    /** Writes {@code bytes} to the next free name and syncs it; the path written. */
    static Path write(Path folder, String prefix, String extension, byte[] bytes) throws IOException {
        removeLeftovers(folder, prefix);
        Path temporary = Files.createTempFile(folder, "." + prefix + "-", PARTIAL);
        try {
            try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.WRITE)) {
                ByteBuffer buffer = ByteBuffer.wrap(bytes);
                while (buffer.hasRemaining()) {
                    channel.write(buffer);
                }
                channel.force(true);
            }
            int number = highestNumber(folder, prefix, extension) + 1;
            for (int attempt = 0; attempt < MAX_ATTEMPTS; attempt++, number++) {
                Path target = folder.resolve(String.format("%s-%04d%s", prefix, number, extension));
                try {
                    giveName(target, temporary);
                } catch (FileAlreadyExistsException taken) {
                    continue;
                }
                syncFolder(folder);
                return target;
            }
            throw new IOException("no free name for " + prefix + " in " + folder);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }

    // A hard link where the file system has them; otherwise a move that
    // refuses to replace an existing file.
    private static void giveName(Path target, Path temporary) throws IOException {
        try {
            Files.createLink(target, temporary);
        } catch (UnsupportedOperationException | FileSystemException noLinks) {
            if (noLinks instanceof FileAlreadyExistsException) {
                throw (FileAlreadyExistsException) noLinks;
            }
            Files.move(temporary, target);
        }
    }

    private static void syncFolder(Path folder) {
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException notSupported) {
            // Some platforms cannot open a folder; the file itself is synced.
        }
    }

    // Temporaries of a writer that was killed before it named its file.
    private static void removeLeftovers(Path folder, String prefix) throws IOException {
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder, "." + prefix + "-*" + PARTIAL)) {
            for (Path entry : entries) {
                Files.deleteIfExists(entry);
            }
        }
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
