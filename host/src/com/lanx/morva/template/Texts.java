package com.lanx.morva.template;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The words the host shows the player, in the game's language: the runner
 * hands over its translation table once, before the game starts, as pairs
 * of a key ("SavedToPictures") and its text. A key the runner has not
 * given shows as itself.
 */
final class Texts {
    private static final Map<String, String> TEXTS = new ConcurrentHashMap<>();

    private Texts() {
    }

    /** Takes over the table: keys and texts alternating; a pair with a null is skipped. */
    static void use(String[] keysAndTexts) {
        for (int i = 0; i + 1 < keysAndTexts.length; i += 2) {
            if (keysAndTexts[i] != null && keysAndTexts[i + 1] != null) {
                TEXTS.put(keysAndTexts[i], keysAndTexts[i + 1]);
            }
        }
    }

    /** The text of `key`. */
    static String of(String key) {
        return TEXTS.getOrDefault(key, key);
    }
}
