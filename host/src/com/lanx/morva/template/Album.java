package com.lanx.morva.template;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/** The desktop's photo album: a folder of numbered copies "picture-0001.png", ... */
final class Album {
    private Album() {
    }

    /** Copies {@code source} in under the next free number; the copy's path. */
    static Path saveCopy(Path source, Path album) throws IOException {
        return NumberedFile.write(album, "picture", ".png", Files.readAllBytes(source));
    }
}
