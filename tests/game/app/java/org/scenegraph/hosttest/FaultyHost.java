package org.scenegraph.hosttest;

/** Host methods that fail, and one that only takes its argument, for the bridge tests. */
public final class FaultyHost {
    private static int taken;

    private FaultyHost() {
    }

    public static void fail() {
        throw new IllegalStateException("host method failed on purpose");
    }

    public static boolean failBool() {
        throw new IllegalStateException("host method failed on purpose");
    }

    public static void failString(String value) {
        throw new IllegalArgumentException("host method failed on purpose: " + value);
    }

    public static void take(String value) {
        taken += value.length();
    }

    public static int taken() {
        return taken;
    }
}
