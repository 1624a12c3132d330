#!/usr/bin/env python3
"""Writes the package's changelog (Debian's format) from the releases of the AppStream metainfo,
the one place the releases are written down, and checks that the newest release is the version
being built.

    changelog.py METAINFO VERSION PACKAGE_REVISION MAINTAINER OUTPUT
"""
import datetime
import email.utils
import sys
import textwrap
import xml.etree.ElementTree as ET


def paragraphs(description):
    """The texts of a release's description: its paragraphs and list items, whitespace folded."""
    texts = []
    if description is None:
        return texts
    for element in description.iter():
        if element.tag in ("p", "li"):
            text = " ".join("".join(element.itertext()).split())
            if text:
                texts.append(text)
    return texts


def main():
    metainfo, version, revision, maintainer, output = sys.argv[1:6]
    releases = ET.parse(metainfo).getroot().findall("./releases/release")
    if not releases:
        sys.exit(f"changelog.py: {metainfo} has no <releases>")
    newest = releases[0].get("version")
    if newest != version:
        sys.exit(f"changelog.py: the newest release of {metainfo} is {newest}, the project's version is "
                 f"{version}: add a <release> for it")
    entries = []
    for index, release in enumerate(releases):
        day = datetime.date.fromisoformat(release.get("date"))
        stamp = datetime.datetime(day.year, day.month, day.day, 12, 0, tzinfo=datetime.timezone.utc)
        # The newest entry carries this build's revision, as the package's version does.
        full_version = f"{release.get('version')}-{revision if index == 0 else '1'}"
        lines = [f"pelko ({full_version}) unstable; urgency=medium", ""]
        for text in paragraphs(release.find("description")) or ["Release " + release.get("version") + "."]:
            lines.extend(textwrap.wrap(text, width=78, initial_indent="  * ", subsequent_indent="    "))
        lines.extend(["", f" -- {maintainer}  {email.utils.format_datetime(stamp)}", ""])
        entries.append("\n".join(lines))
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(entries))


if __name__ == "__main__":
    main()
