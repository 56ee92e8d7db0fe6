#!/usr/bin/env python3
"""Writes the library's shared pictures as XPM files (16-colour palette).

Icons are 32 by 32 with a transparent background; the glyph sits in the
top-left corner in the band the controls reserve for it. The option-box
bitmaps are 14 by 14 and opaque (mask: black shape on white; pictures:
the box on black), as the controls combine them with AND and OR.
Each picture is also written at twice the size (<name>@2x.xpm) for screens
at 200 %: scaled up by EPX, which keeps every pixel one of the picture's own
colours and turns the steps of diagonal and round edges into finer ones.
Run from this folder: python3 make-pictures.py
"""
import math

PALETTE = {
    '.': 'None', 'k': '#000000', 'm': '#800000', 'g': '#008000', 'o': '#808000',
    'n': '#000080', 'G': '#808080', 's': '#C0C0C0', 'r': '#FF0000', 'l': '#00FF00',
    'y': '#FFFF00', 'b': '#0000FF', 'a': '#00FFFF', 'w': '#FFFFFF',
}


def canvas(w, h, fill):
    return [[fill] * w for _ in range(h)]


def stamp(dst, art, x0=0, y0=0):
    for y, row in enumerate(art):
        for x, c in enumerate(row):
            if c != '.':
                dst[y0 + y][x0 + x] = c


def shape(dst, w, h, inside, fill, border, x0=0, y0=0):
    """Fills the pixels for which inside(x, y) holds; edge pixels get border."""
    for y in range(h):
        for x in range(w):
            if not inside(x, y):
                continue
            edge = any(not (0 <= x + dx < w and 0 <= y + dy < h and inside(x + dx, y + dy))
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            dst[y0 + y][x0 + x] = border if edge else fill


def scale2x(pix):
    """EPX: each pixel becomes four; a corner takes the colour of its two
    neighbours where they agree (and the other two differ)."""
    h, w = len(pix), len(pix[0])

    def at(x, y):
        return pix[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]
    out = canvas(2 * w, 2 * h, '.')
    for y in range(h):
        for x in range(w):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            e = [p, p, p, p]
            if c == a and c != d and a != b:
                e[0] = a
            if a == b and a != c and b != d:
                e[1] = b
            if d == c and d != b and c != a:
                e[2] = c
            if b == d and b != a and d != c:
                e[3] = d
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e[0], e[1]
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e[2], e[3]
    return out


def write(name, pix):
    write_one(name, pix)
    write_one(name + '@2x', scale2x(pix))


def write_one(name, pix):
    used = sorted({c for row in pix for c in row})
    lines = ['/* XPM */', 'static const char *%s[] = {' % name.replace('-', '_').replace('@', '_'),
             '"%d %d %d 1",' % (len(pix[0]), len(pix), len(used))]
    lines += ['"%s c %s",' % (c, PALETTE[c]) for c in used]
    lines += ['"%s",' % ''.join(row) for row in pix]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    with open(name + '.xpm', 'w') as f:
        f.write('\n'.join(lines) + '\n')


CHECK = [  # 15 x 10
    '............ccc',
    '...........ccc.',
    '..........ccc..',
    'c........ccc...',
    'cc......ccc....',
    'ccc....ccc.....',
    '.ccc..ccc......',
    '..cccccc.......',
    '...cccc........',
    '....cc.........',
]
HALF_CHECK = [  # 15 x 10: the check mark drawn half way
    '...............',
    '...............',
    '...............',
    'c..............',
    'cc.............',
    'ccc....cc......',
    '.ccc..ccc......',
    '..cccccc.......',
    '...cccc........',
    '....cc.........',
]
SMALL_CHECK = [  # 12 x 9, for the 14-pixel band of the list items
    '..........cc',
    '.........cc.',
    'c.......cc..',
    'cc.....cc...',
    'ccc...cc....',
    '.ccc.cc.....',
    '..cccc......',
    '...cc.......',
    '............',
]
SMALL_HALF = [
    '............',
    '............',
    'c...........',
    'cc..........',
    'ccc...c.....',
    '.ccc.cc.....',
    '..cccc......',
    '...cc.......',
    '............',
]


def colour(art, c):
    return [row.replace('c', c) for row in art]


def icon(art, x0=0, y0=0):
    pix = canvas(32, 32, '.')
    stamp(pix, art, x0, y0)
    return pix


def main():
    write('checkmark', icon(colour(CHECK, 'g')))
    write('partial', icon(colour(HALF_CHECK, 'o')))

    plus = canvas(32, 32, '.')
    shape(plus, 18, 18, lambda x, y: 6 <= x <= 11 or 6 <= y <= 11, 'l', 'g')
    write('plus', plus)
    minus = canvas(32, 32, '.')
    shape(minus, 18, 18, lambda x, y: 6 <= y <= 11, 'r', 'm')
    write('minus', minus)

    note = canvas(32, 32, '.')
    shape(note, 23, 23, lambda x, y: 3 <= x <= 19 and 1 <= y <= 21 and x + y <= 36, 'y', 'k')
    for y in (6, 9, 12, 15):
        for x in range(6, 17):
            note[y][x] = 'G'
    write('note', note)

    graph = canvas(32, 32, '.')
    for y in range(1, 22):
        graph[y][1] = 'k'
    for x in range(1, 23):
        graph[21][x] = 'k'
    for (x0, x1, top, fill) in ((4, 7, 12, 'b'), (9, 12, 5, 'r'), (14, 17, 9, 'l'), (19, 21, 15, 'y')):
        shape(graph, x1 - x0 + 1, 21 - top, lambda x, y: True, fill, 'k', x0, top)
    write('graph', graph)

    web = canvas(32, 32, '.')
    shape(web, 23, 23, lambda x, y: math.hypot(x - 11, y - 11) <= 10.5, 'b', 'n')
    for y in range(2, 21):
        for x in range(2, 21):
            if web[y][x] != 'b':
                continue
            if x == 11 or y in (6, 11, 16) or abs(math.hypot((x - 11) * 2.2, y - 11) - 10) < 0.8:
                web[y][x] = 'a'
    write('weblink', web)

    write('chkcmb_chk', icon(colour(SMALL_CHECK, 'g'), 1, 3))
    write('chkcmb_chk_sel', icon(colour(SMALL_CHECK, 'l'), 1, 3))
    write('chkcmb_par', icon(colour(SMALL_HALF, 'o'), 1, 3))
    write('chkcmb_par_sel', icon(colour(SMALL_HALF, 'y'), 1, 3))

    def disc(x, y):
        return math.hypot(x - 6.5, y - 6.5) <= 6.2
    mask = canvas(14, 14, 'w')
    shape(mask, 14, 14, disc, 'k', 'k')
    write('YNMASK', mask)
    clear = canvas(14, 14, 'k')
    shape(clear, 14, 14, disc, 'w', 'G')
    write('YNCLEAR', clear)
    shape(clear, 14, 14, lambda x, y: math.hypot(x - 6.5, y - 6.5) <= 2.6, 'k', 'k')
    write('YNSET', clear)


if __name__ == '__main__':
    main()
