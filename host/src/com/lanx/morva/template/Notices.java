package com.lanx.morva.template;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Short notices for the player, as a phone's system shows them: "Saved to
 * Pictures" after a save, where an e-mail draft went. Each is recorded in
 * {@link HostRecord} as the call "notice" and queued for the runner, which
 * draws it over the game for a moment (outside the game's own pictures).
 */
final class Notices {
    /** Notices nobody takes (a headless run draws none) are not kept past this many. */
    private static final int MAX_PENDING = 8;
    private static final ConcurrentLinkedQueue<String[]> PENDING = new ConcurrentLinkedQueue<>();

    private Notices() {
    }

    /** Records and queues a notice of a title line and a detail line. */
    static void post(String title, String detail) {
        post(title, detail, "");
    }

    /**
     * As {@link #post(String, String)}, for a picture just kept: the runner
     * shows that picture with the notice. The record holds the two lines only.
     */
    static void post(String title, String detail, String picture) {
        HostRecord.record("notice", title, detail);
        PENDING.add(new String[] {title, detail, picture});
        while (PENDING.size() > MAX_PENDING) {
            PENDING.poll();
        }
    }

    /** The oldest notice not yet taken, as {title, detail, picture}; null when none. */
    static String[] take() {
        return PENDING.poll();
    }
}
