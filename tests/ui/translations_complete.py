#!/usr/bin/env python3
"""Every language's .ts holds a finished translation of every text the sources
mark, and nothing else: lupdate is run on the sources into a scratch file and
the two compared. A translation keeps the source's placeholders (%1 to %9, each
as often), its line breaks and its leading and trailing spaces (the band boxes'
captions are drawn with them).

Usage: translations_complete.py TS_DIR LANGUAGES LUPDATE ARGUMENTS...
(LANGUAGES separated by ";", as CMake lists are.)
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = translation
    return found


def shape(text):
    return (sorted(re.findall(r"%[1-9]", text)), text.count("\n"), text[:1] == " ", text[-1:] == " ")


def main():
    ts_dir, languages, lupdate, arguments = sys.argv[1], sys.argv[2].split(";"), sys.argv[3], sys.argv[4:]
    with tempfile.TemporaryDirectory() as scratch:
        fresh_path = os.path.join(scratch, "fresh.ts")
        subprocess.run([lupdate, *arguments, "-ts", fresh_path], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        fresh = messages(fresh_path)
    if len(fresh) < 50:
        sys.exit(f"lupdate found only {len(fresh)} texts: its arguments miss the sources")
    problems = []
    for language in languages:
        path = os.path.join(ts_dir, f"tessaline_{language}.ts")
        translated = messages(path)
        for key in sorted(fresh.keys() - translated.keys()):
            problems.append(f"{language}: no translation of {key}")
        for key in sorted(translated.keys() - fresh.keys()):
            problems.append(f"{language}: {key} is no longer in the sources")
        for key in sorted(fresh.keys() & translated.keys()):
            element = translated[key]
            text = element.text or ""
            if element.get("type") in ("unfinished", "vanished", "obsolete") or not text.strip():
                problems.append(f"{language}: {key} is not finished")
            elif shape(text) != shape(key[1]):
                problems.append(f"{language}: {key} -> {text!r} differs in placeholders, lines or edge spaces")
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
