#!/usr/bin/python3
"""Prints the installer's list of the files in FOLDER but quellmar.exe, as a
fragment for wixl: msi-files.py FOLDER > files.wxs
Each file is a component of its own in the folder it is in, under INSTALLDIR,
all in the component group RuntimeFiles. The names of the entries come from
the files' paths, so the same files always give the same list."""
import hashlib
import os
import sys
from xml.sax.saxutils import quoteattr


def entry_id(kind, path):
    return kind + hashlib.sha1(path.encode("utf-8")).hexdigest()[:32].upper()


def main():
    folder = sys.argv[1]
    tree = {}  # folder path -> (subfolders, files)
    for top, dirs, files in os.walk(folder):
        rel = os.path.relpath(top, folder).replace(os.sep, "/")
        rel = "" if rel == "." else rel
        tree[rel] = (sorted(dirs), sorted(f for f in files if rel or f != "quellmar.exe"))
    components = []
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
           "  <Fragment>", '    <DirectoryRef Id="INSTALLDIR">']

    def add(rel, depth):
        pad = "  " * depth
        subfolders, files = tree[rel]
        for name in files:
            path = f"{rel}/{name}" if rel else name
            component = entry_id("c", path)
            components.append(component)
            out.append(f'{pad}<Component Id="{component}" Guid="*" Win64="yes">')
            out.append(f'{pad}  <File Id="{entry_id("f", path)}" Name={quoteattr(name)}'
                       f' Source={quoteattr("$(var.SourceDir)/" + path)} KeyPath="yes"/>')
            out.append(f"{pad}</Component>")
        for name in subfolders:
            path = f"{rel}/{name}" if rel else name
            out.append(f'{pad}<Directory Id="{entry_id("d", path)}" Name={quoteattr(name)}>')
            add(path, depth + 1)
            out.append(f"{pad}</Directory>")

    add("", 3)
    out += ["    </DirectoryRef>", "  </Fragment>", "  <Fragment>",
            '    <ComponentGroup Id="RuntimeFiles">']
    out += [f'      <ComponentRef Id="{c}"/>' for c in components]
    out += ["    </ComponentGroup>", "  </Fragment>", "</Wix>"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
