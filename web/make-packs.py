#!/usr/bin/env python3
"""Makes the page's packs from an asset folder: the title's pack (every
listed file that belongs to no animal and is not the music), one pack per
animal (the files named "<animal>_..."), and the music's own pack, each
with English's pictures of words; and for every other language one pack of
the title's and one of each animal's translated pictures (lang/<code>/<name>),
named "<part>-<code>" ("title-de", "cat-de"), which only a page in that
language fetches. With packs.json, the one list of the packs in the order
the page fetches them:

  make-packs.py --assets DIR --list assets/manifest.tsv --out DIR
                --animals cat dog bear rabbit --music game.mp3
                --languages de fr ... zh --sets 2=2x 3.375=3.375x
                [--add dog=/usr/share/fonts/.../DejaVuSans.ttf]
                [--add dog-zh=cut.ttf@/fonts/fallback.ttf]

A pack is a little-endian 32-bit length, that many bytes of JSON naming its
files ([[path, size], ...], paths as mounted in the page's file system) and
the files' bytes one after the other. Files of the folder go under /assets/;
an added file is mounted at its own path, or at the one after its "@".
Each pack of pictures (the title's and the animals', common or a
language's) has a twin for every denser picture set, "<name>-<folder>"
("cat-2x", "title-de-3.375x"), holding the same pictures from the set's
folder (<folder>/<name>, lang/<code>/<folder>/<name>) and the same added
files (but the title's sounds, which come with its 1x pack). packs.json lists each pack's name, the part of the game it holds, its
language (for a language's own pack only), its set's folder and density (for
a denser set's pack only), file and size:
  {"packs": [{"name": "title", "part": "title", "file": "title.pack", "bytes": N},
             {"name": "title-de", "part": "title", "lang": "de", ...}, ...]}
The title comes first; the animals and then the music follow (the page
fetches them in that order once the title is on screen: an animal tapped
soon after the title is in by then, the music can start late), each part's
language packs right after it. A language's pack is written
for the title and every animal, even where it holds no file, so the build
knows every pack's name beforehand.
"""
import argparse
import json
import os
import struct
import sys

MOUNT = "/assets/"


def listed_files(path):
    """The first column of the generator's manifest (comment lines skipped)."""
    names = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if line.startswith("#") or not line.strip():
                continue
            names.append(line.split("\t", 1)[0])
    return names


def group(names, animals, music):
    """The files of each pack, by name: title, the animals, the music."""
    packs = {"title": [], "music": []}
    for animal in animals:
        packs[animal] = []
    for name in names:
        owner = next((a for a in animals if name.startswith(a + "_")), None)
        if name == music:
            owner = "music"
        packs[owner or "title"].append(name)
    if not packs["music"]:
        sys.exit(f"make-packs.py: the music {music} is not listed")
    return packs


def translations(assets, code, files):
    """[(mounted path, source path)] of the files' pictures in language `code`."""
    found = []
    for f in files:
        translated = os.path.join("lang", code, f)
        if os.path.isfile(os.path.join(assets, translated)):
            found.append((MOUNT + translated, os.path.join(assets, translated)))
    return found


def in_set(entry, folder, assets):
    """The (mounted, source) of a pack's file in the picture set `folder`:
    a picture of the asset folder from that set's folder, any other as it is."""
    mounted, source = entry
    if not mounted.startswith(MOUNT) or not mounted.endswith(".png"):
        return entry
    relative = mounted[len(MOUNT):]
    head, _, tail = relative.rpartition("/")
    relative = f"{head}/{folder}/{tail}" if head else f"{folder}/{tail}"
    return (MOUNT + relative, os.path.join(assets, relative))


def write_pack(path, files):
    """files: [(mounted path, source path)]; returns the pack's size."""
    blobs = []
    for _, source in files:
        with open(source, "rb") as data:
            blobs.append(data.read())
    header = json.dumps([[mounted, len(blob)] for (mounted, _), blob in zip(files, blobs)],
                        separators=(",", ":")).encode("utf-8")
    body = struct.pack("<I", len(header)) + header + b"".join(blobs)
    # Written whole under another name, then renamed: a pack is never half there.
    with open(path + ".tmp", "wb") as out:
        out.write(body)
    os.replace(path + ".tmp", path)
    return len(body)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--list", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--animals", nargs="+", required=True)
    parser.add_argument("--music", required=True)
    parser.add_argument("--languages", nargs="*", default=[])
    parser.add_argument("--sets", nargs="*", default=[], metavar="DENSITY=FOLDER")
    parser.add_argument("--add", action="append", default=[], metavar="PACK=FILE")
    args = parser.parse_args()

    packs = group(listed_files(args.list), args.animals, args.music)
    sources = {name: [(MOUNT + f, os.path.join(args.assets, f)) for f in files] for name, files in packs.items()}
    # A picture's translations (lang/<code>/<name>) travel in its part's pack of that language.
    parts = {name: name for name in packs}
    languages = {}
    for code in args.languages:
        for part in ["title"] + args.animals:
            name = f"{part}-{code}"
            parts[name] = part
            languages[name] = code
            sources[name] = translations(args.assets, code, packs[part])
    pictured = [name for name in sources if parts[name] != "music"]
    sets = {}
    for added in args.add:
        name, _, source = added.partition("=")
        path, _, mounted = source.partition("@")
        if name not in sources or not path:
            sys.exit(f"make-packs.py: --add {added}: no such pack")
        sources[name].append((mounted or path, path))
    # Each picture pack's twins in the denser sets: its pictures from the
    # set's folder, and its other files as they are.
    for given in args.sets:
        density, _, folder = given.partition("=")
        for name in pictured:
            twin = f"{name}-{folder}"
            parts[twin] = parts[name]
            if name in languages:
                languages[twin] = languages[name]
            sets[twin] = (folder, float(density))
            # The title's sounds come with its 1x pack, which every page fetches first.
            kept = [entry for entry in sources[name] if parts[name] != "title" or entry[0].endswith(".png")]
            sources[twin] = [in_set(entry, folder, args.assets) for entry in kept]
    for files in sources.values():
        for _, source in files:
            if not os.path.isfile(source):
                sys.exit(f"make-packs.py: {source} is missing")

    order = []
    for part in ["title"] + args.animals + ["music"]:
        for name in [part] + [f"{part}-{code}" for code in args.languages if f"{part}-{code}" in sources]:
            order.append(name)
            order += [twin for twin in sets if twin.rpartition("-")[0] == name and twin in sources]
    os.makedirs(args.out, exist_ok=True)
    listing = []
    for name in order:
        file = name + ".pack"
        size = write_pack(os.path.join(args.out, file), sources[name])
        entry = {"name": name, "part": parts[name]}
        if name in languages:
            entry["lang"] = languages[name]
        if name in sets:
            entry["set"], entry["density"] = sets[name]
        listing.append({**entry, "file": file, "bytes": size})
    text = json.dumps({"packs": listing}, indent=1) + "\n"
    with open(os.path.join(args.out, "packs.json.tmp"), "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(os.path.join(args.out, "packs.json.tmp"), os.path.join(args.out, "packs.json"))


if __name__ == "__main__":
    main()
