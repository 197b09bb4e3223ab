#!/usr/bin/env python3
"""Makes the page's packs from an asset folder: the title's pack (every
listed file that belongs to no animal and is not the music), one pack per
animal (the files named "<animal>_..."), and the music's own pack (each
picture's translations, lang/<code>/<name>, in the pack of its name), with
packs.json, the one list of the packs in the order the page fetches them:

  make-packs.py --assets DIR --list assets/manifest.tsv --out DIR
                --animals cat dog bear rabbit --music game.mp3
                [--add dog=/usr/share/fonts/.../DejaVuSans.ttf]
                [--add dog=cut.ttf@/fonts/fallback.ttf]

A pack is a little-endian 32-bit length, that many bytes of JSON naming its
files ([[path, size], ...], paths as mounted in the page's file system) and
the files' bytes one after the other. Files of the folder go under /assets/;
an added file is mounted at its own path, or at the one after its "@".
packs.json lists each pack's name, file and size:
  {"packs": [{"name": "title", "file": "title.pack", "bytes": N}, ...]}
The title comes first; the first animal, the music and the other animals
follow (the page fetches them in that order once the title is on screen).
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
    parser.add_argument("--add", action="append", default=[], metavar="PACK=FILE")
    args = parser.parse_args()

    packs = group(listed_files(args.list), args.animals, args.music)
    sources = {name: [(MOUNT + f, os.path.join(args.assets, f)) for f in files] for name, files in packs.items()}
    # A picture's translations (lang/<code>/<name>) travel in its own pack.
    languages = os.path.join(args.assets, "lang")
    codes = sorted(os.listdir(languages)) if os.path.isdir(languages) else []
    for name, files in packs.items():
        for code in codes:
            for f in files:
                translated = os.path.join("lang", code, f)
                if os.path.isfile(os.path.join(args.assets, translated)):
                    sources[name].append((MOUNT + translated, os.path.join(args.assets, translated)))
    for added in args.add:
        name, _, source = added.partition("=")
        path, _, mounted = source.partition("@")
        if name not in sources or not path:
            sys.exit(f"make-packs.py: --add {added}: no such pack")
        sources[name].append((mounted or path, path))
    for files in sources.values():
        for _, source in files:
            if not os.path.isfile(source):
                sys.exit(f"make-packs.py: {source} is missing")

    order = ["title", args.animals[0], "music"] + args.animals[1:]
    os.makedirs(args.out, exist_ok=True)
    listing = []
    for name in order:
        file = name + ".pack"
        size = write_pack(os.path.join(args.out, file), sources[name])
        listing.append({"name": name, "file": file, "bytes": size})
    text = json.dumps({"packs": listing}, indent=1) + "\n"
    with open(os.path.join(args.out, "packs.json.tmp"), "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(os.path.join(args.out, "packs.json.tmp"), os.path.join(args.out, "packs.json"))


if __name__ == "__main__":
    main()
