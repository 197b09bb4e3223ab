package com.lanx.morva.template;

/** The game's report of a picture the host saved (non-zero) or failed to save (zero). */
public final class PubShareService {
    private PubShareService() {
    }

    /** Implemented by the game library; call on the game's thread. */
    public static native void pictureDidSave(int result);
}
