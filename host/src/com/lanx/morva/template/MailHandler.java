package com.lanx.morva.template;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.TimeUnit;

/**
 * Whether the desktop's handler of "mailto" links is a mail client: asked
 * of xdg-mime ("query default x-scheme-handler/mailto"), whose answer names
 * a .desktop file, looked up in the XDG data folders. Conservative: no
 * answer, a file that cannot be found, the category WebBrowser or the name
 * of a known browser all count as no mail client.
 */
final class MailHandler {
    private static final long QUERY_WAIT_MS = 2000;
    private static final List<String> BROWSERS = Arrays.asList(
        "firefox", "chromium", "chrome", "epiphany", "konqueror", "falkon", "midori", "opera", "brave",
        "vivaldi", "qutebrowser", "edge", "librewolf", "waterfox", "iceweasel", "seamonkey", "palemoon",
        "lynx", "w3m", "links", "elinks", "dillo", "netsurf", "surf", "browser");

    private MailHandler() {
    }

    static boolean isMailClient() {
        String id = queryDefault();
        if (id.isEmpty() || !id.endsWith(".desktop") || id.contains("/") || isBrowserName(id)) {
            return false;
        }
        Path entry = findEntry(id);
        return entry != null && isMailEntry(entry);
    }

    /** The desktop file id xdg-mime names for mailto links; "" when none. */
    private static String queryDefault() {
        Path xdgMime = MailProgram.onPath("xdg-mime");
        if (xdgMime == null) {
            return "";
        }
        try {
            Process query = new ProcessBuilder(xdgMime.toString(), "query", "default", "x-scheme-handler/mailto")
                    .redirectError(ProcessBuilder.Redirect.DISCARD).start();
            query.getOutputStream().close();
            if (!query.waitFor(QUERY_WAIT_MS, TimeUnit.MILLISECONDS)) {
                query.destroyForcibly();
                return "";
            }
            String answer = new String(query.getInputStream().readAllBytes(), StandardCharsets.UTF_8).trim();
            return query.exitValue() == 0 && !answer.contains("\n") ? answer : "";
        } catch (IOException failed) {
            return "";
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            return "";
        }
    }

    /** The file of desktop id {@code id}: in applications/ of each data folder, a '-' standing for a subfolder. */
    private static Path findEntry(String id) {
        List<String> names = new ArrayList<>();
        names.add(id);
        for (int at = id.indexOf('-'); at > 0; at = id.indexOf('-', at + 1)) {
            names.add(id.substring(0, at) + "/" + id.substring(at + 1));
        }
        for (Path folder : dataFolders()) {
            for (String name : names) {
                Path candidate = folder.resolve("applications").resolve(name);
                if (Files.isRegularFile(candidate)) {
                    return candidate;
                }
            }
        }
        return null;
    }

    /** $XDG_DATA_HOME (else ~/.local/share), then $XDG_DATA_DIRS (else /usr/local/share:/usr/share); absolute ones only. */
    private static List<Path> dataFolders() {
        List<Path> folders = new ArrayList<>();
        String home = System.getenv("XDG_DATA_HOME");
        String user = System.getenv("HOME");
        if (home != null && home.startsWith("/")) {
            folders.add(Paths.get(home));
        } else if (user != null && user.startsWith("/")) {
            folders.add(Paths.get(user, ".local", "share"));
        }
        String dirs = System.getenv("XDG_DATA_DIRS");
        boolean anyGiven = false;
        for (String dir : (dirs == null ? "" : dirs).split(":")) {
            if (dir.startsWith("/")) {
                folders.add(Paths.get(dir));
                anyGiven = true;
            }
        }
        if (!anyGiven) {
            folders.add(Paths.get("/usr/local/share"));
            folders.add(Paths.get("/usr/share"));
        }
        return folders;
    }

    /** The entry's Categories hold no WebBrowser and its Exec names no browser. */
    private static boolean isMailEntry(Path entry) {
        List<String> lines;
        try {
            lines = Files.readAllLines(entry, StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException unreadable) {
            return false;
        }
        boolean inEntry = false;
        for (String line : lines) {
            String text = line.trim();
            if (text.startsWith("[")) {
                inEntry = text.equals("[Desktop Entry]");
            } else if (inEntry && text.startsWith("Categories=")) {
                if (Arrays.asList(text.substring("Categories=".length()).split(";")).contains("WebBrowser")) {
                    return false;
                }
            } else if (inEntry && text.startsWith("Exec=")) {
                String[] words = text.substring("Exec=".length()).trim().split("\\s+");
                String program = words.length == 0 ? "" : words[0];
                if (isBrowserName(program.substring(program.lastIndexOf('/') + 1))) {
                    return false;
                }
            }
        }
        return true;
    }

    private static boolean isBrowserName(String name) {
        String lower = name.toLowerCase(Locale.ROOT);
        for (String browser : BROWSERS) {
            if (lower.contains(browser)) {
                return true;
            }
        }
        return false;
    }
}
