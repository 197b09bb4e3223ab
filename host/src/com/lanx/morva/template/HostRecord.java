package com.lanx.morva.template;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * Every call the host receives from the game, as one JSON line each, e.g.
 * {"call":"showAD","args":[true]}. The desktop runner turns them into trace
 * lines; tests read them. Safe from any thread.
 */
public final class HostRecord {
    private static final List<String> CALLS = Collections.synchronizedList(new ArrayList<>());

    private HostRecord() {
    }

    /** Records one call with its arguments (booleans, numbers or strings). */
    public static void record(String call, Object... args) {
        CALLS.add(toJson(call, args));
    }

    /** The calls recorded since the last drain, oldest first; the record is emptied. */
    public static String[] drain() {
        synchronized (CALLS) {
            String[] out = CALLS.toArray(new String[0]);
            CALLS.clear();
            return out;
        }
    }

    static String toJson(String call, Object... args) {
        StringBuilder json = new StringBuilder("{\"call\":");
        quote(json, call);
        json.append(",\"args\":[");
        for (int i = 0; i < args.length; i++) {
            if (i > 0) {
                json.append(',');
            }
            Object arg = args[i];
            if (arg == null) {
                json.append("null");
            } else if (arg instanceof Boolean || arg instanceof Number) {
                json.append(arg);
            } else {
                quote(json, arg.toString());
            }
        }
        return json.append("]}").toString();
    }

    private static void quote(StringBuilder json, String text) {
        json.append('"');
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            switch (c) {
                case '"' -> json.append("\\\"");
                case '\\' -> json.append("\\\\");
                case '\n' -> json.append("\\n");
                case '\r' -> json.append("\\r");
                case '\t' -> json.append("\\t");
                default -> {
                    if (c < 0x20) {
                        json.append(String.format("\\u%04x", (int) c));
                    } else {
                        json.append(c);
                    }
                }
            }
        }
        json.append('"');
    }
}
