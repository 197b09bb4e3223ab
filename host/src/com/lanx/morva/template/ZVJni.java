package com.lanx.morva.template;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * The host services the game calls, as the desktop provides them. Every call
 * is recorded in {@link HostRecord}. There are no ads here: banner and
 * promotion calls are only recorded. Saving copies the picture into the
 * album folder; its report reaches the game later, from {@link #pump()} on
 * the game's thread, as on a phone. Sharing writes an e-mail draft into the
 * outbox folder. The exit question sets a flag the runner polls.
 *
 * Two system properties of the runner's stand between the game and the
 * mail: "dressup.mail" off turns e-mail off (the player is told so), and
 * "dressup.mailGate" on holds each e-mail until the runner has had a grown-up
 * answer its question (takeMailRequest, answerMailRequest).
 */
public final class ZVJni {
    private static final ConcurrentLinkedQueue<Integer> PENDING_REPORTS = new ConcurrentLinkedQueue<>();
    private static final AtomicBoolean EXIT_REQUESTED = new AtomicBoolean();
    private static final ConcurrentLinkedQueue<String> PENDING_MAILS = new ConcurrentLinkedQueue<>();

    private ZVJni() {
    }

    public static void loadAD() {
        HostRecord.record("loadAD");
    }

    public static void showAD(boolean show) {
        HostRecord.record("showAD", show);
    }

    public static void removeAD() {
        HostRecord.record("removeAD");
    }

    public static void loadChartBoost() {
        HostRecord.record("loadChartBoost");
    }

    public static void showMoreApp() {
        HostRecord.record("showMoreApp");
    }

    /** Copies the picture into the album under a new name; the result is reported by pump(). */
    public static void saveToAlbumWithFile(String path) {
        HostRecord.record("saveToAlbumWithFile", path);
        int result = 0;
        try {
            Path album = HostFolders.album();
            Album.saveCopy(NativePath.of(path), album);
            result = 1;
            Notices.post(Texts.of("SavedToPictures"), album.toString(), path);
        } catch (IOException | RuntimeException failed) {
            System.err.println("host: saving " + path + " to the album failed: " + failed);
            Notices.post(Texts.of("PictureNotSaved"), failed.getMessage() == null ? "" : failed.getMessage());
        }
        PENDING_REPORTS.add(result);
    }

    /**
     * Writes an e-mail draft with the picture attached into the outbox, with
     * a copy of the picture beside it, and hands that copy to the desktop's
     * mail program where there is one; the notice says which it was.
     */
    public static void shareByEmailWithFile(String path) {
        HostRecord.record("shareByEmailWithFile", path);
        if ("off".equals(System.getProperty("dressup.mail"))) {
            Notices.post(Texts.of("MailOff"), Texts.of("MailOffDetail"));
            return;
        }
        if ("on".equals(System.getProperty("dressup.mailGate"))) {
            PENDING_MAILS.add(path);
            return;
        }
        writeMail(path);
    }

    /** True while an e-mail waits for a grown-up's answer; the runner polls it. */
    public static boolean takeMailRequest() {
        return !PENDING_MAILS.isEmpty();
    }

    /** The grown-up's answer for the oldest waiting e-mail: written and opened, or dropped. */
    public static void answerMailRequest(boolean send) {
        String path = PENDING_MAILS.poll();
        if (path != null && send) {
            writeMail(path);
        }
    }

    private static void writeMail(String path) {
        try {
            Path source = NativePath.of(path);
            Path draft = MailDraft.write(source, HostFolders.outbox());
            String name = draft.getFileName().toString();
            Path picture = draft.resolveSibling(name.substring(0, name.length() - ".eml".length()) + ".png");
            Files.copy(source, picture, StandardCopyOption.REPLACE_EXISTING);
            Notices.post(Texts.of(MailProgram.open(picture).notice), draft.toString());
        } catch (IOException | RuntimeException failed) {
            System.err.println("host: writing the e-mail for " + path + " failed: " + failed);
            Notices.post(Texts.of("MailNotWritten"), failed.getMessage() == null ? "" : failed.getMessage());
        }
    }

    public static void showPickPhotoWindow() {
        HostRecord.record("showPickPhotoWindow");
    }

    /** Asks the runner to confirm quitting (see takeExitRequest). */
    public static void showExitConfirmDlg() {
        HostRecord.record("showExitConfirmDlg");
        EXIT_REQUESTED.set(true);
    }

    public static void showTJ() {
        HostRecord.record("showTJ");
    }

    public static boolean canShare() {
        HostRecord.record("canShare");
        return true;
    }

    /**
     * Delivers the queued save reports to the game. The runner calls it once
     * a frame on the game's thread.
     */
    public static void pump() {
        Integer result;
        while ((result = PENDING_REPORTS.poll()) != null) {
            try {
                PubShareService.pictureDidSave(result);
            } catch (LinkageError noGame) {
                System.err.println("host: the game library is not loaded: " + noGame);
            }
        }
    }

    /** The runner's texts for the player, keys and texts alternating (Texts); called once before the game starts. */
    public static void useTexts(String[] keysAndTexts) {
        Texts.use(keysAndTexts);
    }

    /** The oldest notice for the player not yet shown, as {title, detail, picture}; null when none. */
    public static String[] takeNotice() {
        return Notices.take();
    }

    /** True once after each exit question; the runner polls it. */
    public static boolean takeExitRequest() {
        return EXIT_REQUESTED.getAndSet(false);
    }
}
