#!/usr/bin/env python3
"""Fails when a connect() in the sources reaches code of ours without the guard.

Qt's libraries are built without unwind tables: an exception thrown in a slot of ours must be
caught before it reaches Qt's frames. ui::guarded(...) (src/platform/ui/guard.h) and
ui::Screen::on(...) do that. A connect() whose slot is a member of a Qt class (&QDialog::accept)
needs nothing. A line may opt out with a comment "// unguarded: <why>" (a signal passed on to
another signal, say).

Usage: check_guards.py <folder>...   (exit status 1 and one line per fault when any is found)
"""
import os
import re
import sys

HOW_TO_FIX = """
How to fix: wrap the slot in the guard (#include "platform/ui/guard.h"):
    connect(sender, &Sender::signal, this, ui::guarded([this] { ... }));
    connect(sender, &Sender::signal, this, ui::guarded(this, &MyClass::slot));
or, inside a ui::Screen:
    on(sender, &Sender::signal, [this] { ... });
A slot that is a member of a Qt class (&QDialog::accept, &QWidget::close) needs nothing; a line
that must stay as it is takes a comment "// unguarded: <why>".
Why: an exception must never unwind through Qt's frames (see src/platform/ui/guard.h)."""

CALL = re.compile(r'(?<![\w.>:])(?:QObject::)?connect\s*\(')
GUARDED = re.compile(r'^(?:(?:calendra::)?ui::)?guarded\s*\(')
QT_MEMBER = re.compile(r'^&\s*Q[A-Z]\w*::\w+$')
CONNECTION_TYPE = re.compile(r'^(?:Qt::)?\w*Connection$|Qt::UniqueConnection|Qt::\w+Connection')


def strip_comments_and_strings(text):
    """Blanks out comments and string contents, keeping offsets and line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(''.join(ch if ch == '\n' else ' ' for ch in text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(c + ' ' * (min(j, n) - i - 1) + (c if j < n else ''))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def arguments(code, start):
    """Top-level arguments of the call whose '(' is at `start`."""
    depth, args, cur = 0, [], start + 1
    pairs = {'(': ')', '{': '}', '[': ']'}
    closing = set(pairs.values())
    for i in range(start, len(code)):
        ch = code[i]
        if ch in pairs:
            depth += 1
        elif ch in closing:
            depth -= 1
            if depth == 0:
                args.append(code[cur:i].strip())
                return args
        elif ch == ',' and depth == 1:
            args.append(code[cur:i].strip())
            cur = i + 1
    return None


def check_file(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    code = strip_comments_and_strings(text)
    lines = text.split('\n')
    faults = []
    for m in CALL.finditer(code):
        args = arguments(code, m.end() - 1)
        if not args or len(args) < 3:
            continue  # a declaration, or not Qt's connect
        line_no = code.count('\n', 0, m.start()) + 1
        # The statement's lines: an opt-out comment may stand on any of them.
        last_line = line_no + code[m.start():].split(';', 1)[0].count('\n')
        if any('unguarded:' in lines[k - 1] for k in range(line_no, min(last_line, len(lines)) + 1)):
            continue
        if CONNECTION_TYPE.search(args[-1]):
            args = args[:-1]
        slot = args[-1]
        if 'SLOT(' in slot or 'SIGNAL(' in slot:
            faults.append((line_no, 'a connect() by SIGNAL/SLOT names cannot be guarded: use a guarded functor'))
            continue
        if GUARDED.match(slot) or QT_MEMBER.match(slot):
            continue
        faults.append((line_no, 'connect() to our own code without the guard'))
    return faults


def main(folders):
    found = 0
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                for line_no, what in check_file(path):
                    print(f'{path}:{line_no}: {what}')
                    found += 1
    if found:
        print(f'\n{found} unguarded connect() call(s).' + HOW_TO_FIX)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['src']))
