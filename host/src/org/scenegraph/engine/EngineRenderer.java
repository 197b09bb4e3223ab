package org.scenegraph.engine;

/**
 * The engine's host-side renderer: loads the game library (so that its
 * JNI_OnLoad runs, as on a phone) and hands each new drawing surface to it.
 */
public final class EngineRenderer {
    private static final EngineRenderer RENDERER = new EngineRenderer();

    private EngineRenderer() {
    }

    /** Loads libdressup from java.library.path. */
    public static void load() {
        System.loadLibrary("dressup");
    }

    /** Implemented by the game library: the surface of width x height pixels was created. */
    public native void nativeInit(int width, int height);

    /** Tells the game about a new surface; call on the game's thread. */
    public static void surfaceCreated(int width, int height) {
        RENDERER.nativeInit(width, height);
    }
}
