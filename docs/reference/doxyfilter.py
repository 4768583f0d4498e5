#!/usr/bin/env python3
"""Reads a header and writes it for Doxygen: the headers' plain // comments
become documentation comments.

- The comment block at the top of the file documents the file.
- A full-line comment block documents what follows it. When one block
  stands above several declarations in a row (no blank line between), the
  block documents each of them (a member group).
- A comment after a declaration on the same line documents that
  declaration.
- Section rulers ("// ---- Pixels ----") and notes that stand above a
  blank line stay plain comments.
Line numbers are kept, so Doxygen's messages point at the real lines.
"""
import re
import sys

COMMENT = re.compile(r'^(\s*)//(?!/)\s?(.*)$')
TRAILING = re.compile(r'^(\s*[^/\s].*?[;,{])(\s*)//(?!/)\s?(.*)$')


def trailing(line):
    """The line with its trailing comment (not one inside a string) made a
    documentation comment of the declaration on it."""
    t = TRAILING.match(line)
    if not t or t.group(1).count('"') % 2:
        return line
    return t.group(1) + t.group(2) + '///< ' + t.group(3)


def convert(lines):
    out = []
    i = 0
    n = len(lines)
    # The file's own comment block.
    if i < n and COMMENT.match(lines[i]):
        j = i
        while j < n and COMMENT.match(lines[j]):
            j += 1
        for k in range(i, j):
            text = COMMENT.match(lines[k]).group(2)
            out.append(('/** ' if k == i else ' * ') + text.replace('*/', '* /'))
        out[-1] += ' @file */'
        i = j
    while i < n:
        line = lines[i]
        m = COMMENT.match(line)
        if not m:
            out.append(trailing(line))
            i += 1
            continue
        # A block of full-line comments.
        j = i
        while j < n and COMMENT.match(lines[j]):
            j += 1
        block = lines[i:j]
        if COMMENT.match(block[0]).group(2).startswith('----'):
            # A section ruler; the lines under it are taken on their own.
            out.append(block[0])
            i += 1
            continue
        if j >= n or not lines[j].strip():
            # Notes that stand on their own, above a blank line.
            out.extend(block)
            i = j
            continue
        # What the block stands over: the lines up to a blank or comment line.
        k = j
        while (k < n and lines[k].strip() and not COMMENT.match(lines[k])
               and not lines[k].startswith('}')):
            k += 1
        body = lines[j:k]
        ends = [b for b in body if b.rstrip().endswith(';')]
        several = len(ends) >= 2 or any(b.count('=') >= 2 for b in body)
        group = (several and not any('{' in b or '}' in b for b in body)
                 and not any(b.lstrip().startswith('#') for b in body))
        indent = m.group(1)
        conv = [COMMENT.match(b).group(1) + '/// ' + COMMENT.match(b).group(2) for b in block]
        if group:
            # The group opener shares the block's last line, keeping line numbers.
            conv[-1] += '\n' + indent + '///@{'
            out.extend(conv)
            body = [b for b in body]
            body[-1] += '\n' + indent + '///@}'
            # Trailing comments inside a group still document their own line.
            out.extend(trailing(b) for b in body)
        else:
            out.extend(conv)
            out.extend(trailing(b) for b in body)
        i = k
    return out


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        lines = f.read().split('\n')
    sys.stdout.write('\n'.join(convert(lines)))


if __name__ == '__main__':
    main()
