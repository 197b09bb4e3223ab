package com.lanx.morva.template;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileSystemException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.LinkOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.time.Duration;
import java.time.Instant;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicLong;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Writes a new file "prefix-0001.ext", "prefix-0002.ext", ... in a folder:
 * the number after the highest one present. The bytes go to a hidden
 * temporary file first, are synced, and only then get their name, by a hard
 * link that fails when the name is taken: a file under a numbered name is
 * always whole, even when the process is killed half-way, and an earlier
 * file is never overwritten, even by a writer racing this one.
 *
 * Temporaries are named ".prefix-PID-N.partial" after the writing process.
 * The first write to a folder removes the leftovers of writers that are
 * gone (their process no longer runs; an older unnamed kind after an hour),
 * never the temporary of a live writer in another process, and never
 * anything that is not a plain file. A name that is taken, by a file or a
 * folder, is passed over for the next one.
 */
final class NumberedFile {
    private static final int MAX_ATTEMPTS = 10000;
    private static final String PARTIAL = ".partial";
    // Older hosts named temporaries without their process; one that old is
    // no write in progress.
    private static final Duration UNOWNED_LEFTOVER_AGE = Duration.ofHours(1);
    private static final long PID = ProcessHandle.current().pid();
    private static final AtomicLong TEMPORARIES = new AtomicLong();
    private static final Set<Map.Entry<Path, String>> CLEANED = ConcurrentHashMap.newKeySet();

    private NumberedFile() {
    }

    /** Writes {@code bytes} to the next free name and syncs it; the path written. */
    static Path write(Path folder, String prefix, String extension, byte[] bytes) throws IOException {
        if (CLEANED.add(Map.entry(folder.toAbsolutePath(), prefix))) {
            removeLeftovers(folder, prefix);
        }
        Path temporary = createTemporary(folder, prefix);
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

    // A new empty temporary under a name no one holds.
    private static Path createTemporary(Path folder, String prefix) throws IOException {
        for (int attempt = 0; attempt < MAX_ATTEMPTS; attempt++) {
            Path candidate = folder.resolve("." + prefix + "-" + PID + "-" + TEMPORARIES.getAndIncrement() + PARTIAL);
            try {
                return Files.createFile(candidate);
            } catch (FileAlreadyExistsException taken) {
                // A leftover file or folder of that name: the next name.
            }
        }
        throw new IOException("no free temporary name for " + prefix + " in " + folder);
    }

    // Temporaries of writers that were killed before they named their file.
    // Best effort: a leftover that cannot be read or removed stays, and the
    // write goes on.
    private static void removeLeftovers(Path folder, String prefix) {
        Pattern owned = Pattern.compile(Pattern.quote("." + prefix + "-") + "(\\d{1,18})-\\d+" + Pattern.quote(PARTIAL));
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder, "." + prefix + "-*" + PARTIAL)) {
            for (Path entry : entries) {
                try {
                    if (isAbandoned(entry, owned)) {
                        Files.deleteIfExists(entry);
                    }
                } catch (IOException | RuntimeException skipped) {
                    // Left for a later run.
                }
            }
        } catch (IOException | RuntimeException unreadable) {
            // The write itself reports any real trouble with the folder.
        }
    }

    private static boolean isAbandoned(Path entry, Pattern owned) throws IOException {
        BasicFileAttributes attributes =
            Files.readAttributes(entry, BasicFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        if (!attributes.isRegularFile()) {
            return false;
        }
        Matcher match = owned.matcher(entry.getFileName().toString());
        if (match.matches()) {
            long pid = Long.parseLong(match.group(1));
            return pid != PID && !ProcessHandle.of(pid).map(ProcessHandle::isAlive).orElse(false);
        }
        Instant modified = attributes.lastModifiedTime().toInstant();
        return modified.isBefore(Instant.now().minus(UNOWNED_LEFTOVER_AGE));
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
