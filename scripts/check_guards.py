#!/usr/bin/env python3
"""Fails when a connect() or an event handler in the sources reaches code of ours without the guard.

Qt's libraries are built without unwind tables: an exception thrown in a slot of ours must be
caught before it reaches Qt's frames. ui::guarded(...) (src/platform/ui/guard.h) and
ui::Screen::on(...) do that. A connect() whose slot is a member of a Qt class (&QDialog::accept)
needs nothing. A line may opt out with a comment "// unguarded: <why>" (a signal passed on to
another signal, say).

Event handlers (eventFilter, event and every ...Event override) that write to the tables or the
settings must run those writes inside ui::runGuarded(...): a failed write (a full disk) throws. A
write is a write call on a cursor (replace, append, remove, zap), on the database, or
settings::setValue, in the handler's body or in a function of the same file that it calls (followed
through the file). The opt-out comment on the handler's first line works here too.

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
An event handler that writes puts the writing part in the guard:
    bool MyScreen::eventFilter(QObject* watched, QEvent* event) {
        if (event->type() == QEvent::FocusOut)
            ui::runGuarded([&] { store(); });
        return Base::eventFilter(watched, event);
    }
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
    return faults + check_handlers(path, code, lines)


HANDLER = re.compile(r'(?<![\w.>])(?:\w+::)?(eventFilter|event|\w+Event)\s*\(')
DEFINITION = re.compile(r'(?<![\w.>])(?:\w+::)?(\w+)\s*\(')
AFTER_PARAMETERS = re.compile(r'\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?\{')
NOT_FUNCTIONS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'decltype', 'requires'}
GUARD_CALL = re.compile(r'(?<![\w.>])(?:(?:calendra::)?ui::)?(?:runGuarded|guarded)\s*\(')
FUNCTION_CALL = re.compile(r'(?<![\w.>:])(?:this\s*->\s*)?(\w+)\s*\(')
CURSOR_NAME = re.compile(r'\bCursor\s*[*&]\s*(\w+)|\bauto\s*[*&]?\s*(\w+)\s*=[^;]*\b(?:at|use|cursor)\s*\(')
CURSOR_WRITES = r'(?:replace|append|remove|zap)'
CHAINED_WRITE = re.compile(r'\b(?:at|use|cursor)\s*\([^;]*?\)\s*(?:\.|->)\s*' + CURSOR_WRITES + r'\s*\(')
OTHER_WRITE = re.compile(r'\bsettings::setValue\s*\(|\bDatabase::instance\s*\(\s*\)\s*\.\s*'
                         r'(?:create|drop|addColumn|zap|pack|reindex|transaction|exec|loadRows)\s*\(')


def block_end(code, brace):
    """Offset just past the block whose '{' is at `brace`."""
    depth = 0
    for i in range(brace, len(code)):
        if code[i] == '{':
            depth += 1
        elif code[i] == '}':
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def functions(code):
    """(name, start of its signature, '{' of its body, end of its body) of every function defined."""
    out = []
    for m in DEFINITION.finditer(code):
        if m.group(1) in NOT_FUNCTIONS:
            continue
        # The ')' that closes this '('.
        depth, i = 0, m.end() - 1
        for i in range(m.end() - 1, len(code)):
            if code[i] == '(':
                depth += 1
            elif code[i] == ')':
                depth -= 1
                if depth == 0:
                    break
        after = AFTER_PARAMETERS.match(code, i + 1)
        if not after:
            continue
        brace = after.end() - 1
        out.append((m.group(1), m.start(), brace, block_end(code, brace)))
    return out


def unguarded_part(code, start, end):
    """The text of code[start:end] with every ui::runGuarded(...) / ui::guarded(...) call blanked."""
    text = code[start:end]
    for m in reversed(list(GUARD_CALL.finditer(text))):
        depth = 0
        for i in range(m.end() - 1, len(text)):
            if text[i] == '(':
                depth += 1
            elif text[i] == ')':
                depth -= 1
                if depth == 0:
                    text = text[:m.start()] + ' ' * (i + 1 - m.start()) + text[i + 1:]
                    break
    return text


def writes_directly(text):
    names = {a or b for a, b in CURSOR_NAME.findall(text)}
    for name in names:
        if re.search(r'\b' + re.escape(name) + r'\s*(?:\.|->)\s*' + CURSOR_WRITES + r'\s*\(', text):
            return True
    return bool(CHAINED_WRITE.search(text) or OTHER_WRITE.search(text))


def check_handlers(path, code, lines):
    defined = functions(code)
    bodies = {}
    for name, start, brace, end in defined:
        bodies.setdefault(name, []).append(unguarded_part(code, start, end))
    memo = {}

    def writes(text, seen):
        if writes_directly(text):
            return True
        for call in FUNCTION_CALL.findall(text):
            if call in bodies and call not in seen:
                seen.add(call)
                if call not in memo:
                    memo[call] = any(writes(b, seen) for b in bodies[call])
                if memo[call]:
                    return True
        return False

    faults = []
    for name, start, brace, end in defined:
        if not HANDLER.fullmatch(name + '('):
            continue
        line_no = code.count('\n', 0, start) + 1
        if 'unguarded:' in lines[line_no - 1]:
            continue
        body = unguarded_part(code, brace, end)
        if writes(body, {name}):
            faults.append((line_no, f'event handler {name}() writes outside the guard'))
    return faults


def main(folders):
    connects = handlers = 0
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                for line_no, what in check_file(path):
                    print(f'{path}:{line_no}: {what}')
                    if what.startswith('event handler'):
                        handlers += 1
                    else:
                        connects += 1
    if connects or handlers:
        print(f'\n{connects} unguarded connect() call(s), {handlers} unguarded event handler(s) that write.'
              + HOW_TO_FIX)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:] or ['src']))
