#!/usr/bin/env python3
"""karnwell-batch's load-set report as a person sees it, in Debian's chromium
(headless): the points of the interaction plot in their colours at the
radius 1/RF, and those of the NASA-STD-5020B check's plot at their tension
and shear ratios with its two curves through (1, 0) and (0, 1), every word
of the plots clear of the others and of the legend's marks for each range
the plots reach, the printed A4 pages with no plot or table row cut and
every continued table under its header, no network request, no script run
by a hostile name.

    ReportInBrowserTest.py KARNWELL_BATCH [CHROMIUM]
"""
import html
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOL = sys.argv[1] if len(sys.argv) > 1 else 'karnwell-batch'
CHROMIUM = sys.argv[2] if len(sys.argv) > 2 else 'chromium'
del sys.argv[1:]

# The plot's geometry in the SVG, and the colours the report uses.
ORIGIN = (330, 330)
EDGE_PIXELS = 270
# The NASA-STD-5020B check's plot of ratios: its origin and the edge's
# distance across and up.
RATIO_ORIGIN = (60, 380)
RATIO_EDGE = 320
FRAME = (0x4b, 0x5a, 0x69)
RED = (255, 0, 0)
BLUE = (0x1f, 0x5f, 0xbf)

# One size of area 50 and a material whose proof stress (100) governs: with
# acceleration and design factors 1 the lower reserve factor is 100 / von
# Mises, so a case of utilisation u at angle a (degrees from the tension
# axis) has von Mises 100 u, axial stress 100 u cos a and shear stress
# 100 u sin a / sqrt(3).
SIZES = 'M50,50\n'
MATERIALS = 'Proof 100,100,1000\n'
PLOT_CASES = [  # name, utilisation, angle
    ('ok near', 0.5, 60), ('ok compression', 0.8, 150), ('ok shear', 0.3, 100),
    ('fail tension', 1.4, 30), ('fail compression', 1.8, 125), ('fail shear', 2.2, 80),
]


# The NASA-STD-5020B check on the same size and material: Ptu-allow is
# Ftu * As = 50 000 N, and each case gives Psu-allow = 40 000 N, so that with
# the fitting factor and FSu 1 a case of ratios (Rt, Rs) has the loads
# (50 000 Rt, 40 000 Rs).
NASA_OPTIONS = ['--method', 'nasa-std-5020b', '--value', 'fitting_factor=1', '--value', 'fs_ultimate=1',
                '--value', 'fs_yield=1', '--value', 'shear_allowable=40000']
NASA_HEADER = 'case,size,material,axial,shear,shear_plane\n'
# Yield and ultimate strength alike, so that only the interaction and
# tension at ultimate decide which of these cases fail.
NASA_MATERIALS = MATERIALS + 'Even 1000,1000,1000\n'
# Each ratio in the middle of a pixel of the plot that reaches 1.25 (256
# pixels to 1).
RATIO_CASES = [(name, (round(256 * rt) + 0.5) / 256, (round(256 * rs) + 0.5) / 256, plane)
               for name, rt, rs, plane in [  # name, Rt, Rs, shear plane
                   ('ok body', 0.3, 0.5, 'body'), ('ok threads', 0.6, 0.2, 'threads'),
                   ('ok shear', 0.0, 0.5, 'threads'), ('fail body', 0.9, 0.7, 'body'),
                   ('fail threads', 0.55, 0.85, 'threads'), ('fail tension', 1.1, 0.0, 'body')]]


def nasa_row(name, rt, rs, plane):
    return '%s,M50,Even 1000,%r,%r,%s\n' % (name, 50000.0 * rt, 40000.0 * rs, plane)


def interaction_factor(rs, rt, a, b):
    """The load factor on the ray through (rt, rs) at which (l rs)^a + (l rt)^b = 1."""
    low, high = 0.0, 1e6
    for _ in range(200):
        middle = (low + high) / 2
        low, high = (middle, high) if (middle * rs) ** a + (middle * rt) ** b < 1 else (low, middle)
    return low


def loads(utilisation, angle):
    von_mises = 100.0 * utilisation
    axial = von_mises * math.cos(math.radians(angle))
    shear = von_mises * math.sin(math.radians(angle)) / math.sqrt(3.0)
    return 50.0 * axial, 50.0 * shear


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def near(colour, target, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


class ReportInBrowser(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix='karnwell-report-')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), 'w', encoding='utf-8', newline='') as f:
            f.write(text)
        return self.path(name)

    def report(self, cases, sizes=SIZES, materials=MATERIALS, title=None, options=()):
        """Runs the tool on cases (CSV text) with options and returns the
        report's path."""
        args = [TOOL, '--sizes', self.write('sizes.csv', sizes), '--materials',
                self.write('materials.csv', materials), '--report', self.path('report.html'), *options]
        if title is not None:
            args += ['--title', title]
        run = subprocess.run(args + [self.write('cases.csv', cases)], capture_output=True)
        self.assertIn(run.returncode, (0, 1, 2), run.stderr)
        self.assertTrue(os.path.exists(self.path('report.html')), run.stderr)
        return self.path('report.html')

    def chromium(self, page, *options):
        profile = tempfile.mkdtemp(prefix='profile-', dir=self.dir)
        run = subprocess.run([CHROMIUM, '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
                              '--user-data-dir=' + profile, '--hide-scrollbars', '--force-device-scale-factor=1',
                              *options, 'file://' + page], capture_output=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        return run.stdout.decode('utf-8', 'replace')

    def plot_frame(self, width, height, pixels):
        """The top left corner of the first plot's frame: the first row with
        a long run of its colour."""
        for y in range(height):
            run = [x for x in range(width) if pixels[y][x] == FRAME]
            if len(run) > 600:
                return run[0], y
        self.fail('no plot frame in the screenshot')

    def test_points_show_in_their_colour_at_radius_one_over_rf(self):
        cases = 'case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n' + ''.join(
            '%s,M50,Proof 100,%r,%r,1,1,1\n' % ((name,) + loads(u, angle)) for name, u, angle in PLOT_CASES)
        page = self.report(cases)
        shot = self.path('shot.png')
        self.chromium(page, '--window-size=760,1300', '--screenshot=' + shot)
        width, height, pixels = read_png(shot)

        frame = self.plot_frame(width, height, pixels)
        origin = (frame[0] + ORIGIN[0], frame[1] + ORIGIN[1])
        # The plot reaches 2.5: the smallest of 1.25 times a power of 2
        # that holds the highest utilisation, 2.2.
        scale = EDGE_PIXELS / 2.5
        for name, u, angle in PLOT_CASES:
            # The utilisation as the tool computes it, from the loads.
            axial, shear = loads(u, angle)
            s, t = axial / 50.0, shear / 50.0
            von_mises = math.sqrt(s * s + 3 * t * t)
            utilisation = von_mises / 100.0
            x = origin[0] + scale * utilisation * s / von_mises
            y = origin[1] - scale * utilisation * math.sqrt(3) * abs(t) / von_mises
            colour = pixels[int(y)][int(x)]
            distance = math.hypot(x - origin[0], y - origin[1])
            with self.subTest(case=name, at=(int(x), int(y)), colour=colour):
                if name.startswith('fail'):
                    self.assertTrue(near(colour, RED), 'a FAIL point is red')
                    self.assertGreater(distance, scale + 3, 'outside the circle of RF 1')
                else:
                    self.assertTrue(near(colour, BLUE), 'an OK point is blue')
                    self.assertLess(distance, scale - 3, 'inside the circle of RF 1')
        # And the circle itself: black where it crosses the vertical axis's
        # left neighbour column, at radius exactly one reserve factor.
        top_of_circle = pixels[round(origin[1] - scale)][origin[0] - 1]
        self.assertTrue(near(top_of_circle, (0, 0, 0), 90), top_of_circle)

    def test_nasa_cases_show_in_their_colour_at_their_ratios_beside_both_curves(self):
        cases = NASA_HEADER + ''.join(nasa_row(*case) for case in RATIO_CASES)
        page = self.report(cases, materials=NASA_MATERIALS, options=NASA_OPTIONS)
        shot = self.path('shot.png')
        self.chromium(page, '--window-size=760,1800', '--screenshot=' + shot)
        width, height, pixels = read_png(shot)
        frame = self.plot_frame(width, height, pixels)
        origin = (frame[0] + RATIO_ORIGIN[0], frame[1] + RATIO_ORIGIN[1])
        # The plot reaches 1.25, the smallest range that holds 1.1.
        scale = RATIO_EDGE / 1.25

        def pixel(rt, rs):
            return pixels[int(origin[1] - scale * rs)][int(origin[0] + scale * rt)]

        for name, rt, rs, plane in RATIO_CASES:
            colour = pixel(rt, rs)
            with self.subTest(case=name, colour=colour):
                self.assertTrue(near(colour, RED if name.startswith('fail') else BLUE))
            # 2 pixels right and up from its middle: within the square of 6
            # by 6 of a case with the threads in its shear plane, on the
            # edge of the circle of radius 3 of one with the body there, where
            # the circle covers only part of the pixel.
            corner = pixels[int(origin[1] - scale * rs) - 2][int(origin[0] + scale * rt) + 2]
            with self.subTest(case=name, corner=corner):
                self.assertEqual(near(corner, RED if name.startswith('fail') else BLUE, 12), plane == 'threads')

        # Both curves meet the axes at 1, and the solid one of the body
        # passes where Eq. 20 is met on the diagonal; the dashed one of the
        # threads shows along most of its way where Eq. 22 is met.
        def dark_near(rt, rs, reach=1):
            y, x = int(round(origin[1] - scale * rs)), int(round(origin[0] + scale * rt))
            return any(sum(pixels[y + dy][x + dx]) < 200 for dy in range(-reach, reach + 1)
                       for dx in range(-reach, reach + 1))

        for end in ((1.0, 0.02), (0.02, 1.0)):
            self.assertTrue(dark_near(*end), end)
        body = interaction_factor(1.0, 1.0, 2.5, 1.5)
        self.assertTrue(dark_near(body, body), body)
        rays = [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(15, 80, 5)]
        threads = [interaction_factor(s, t, 1.2, 2.0) for t, s in rays]
        shown = sum(1 for (t, s), f in zip(rays, threads) if dark_near(f * t, f * s))
        self.assertGreaterEqual(shown, len(rays) // 2, 'the dashed curve of Eq. 22')
        # Between the curves on the diagonal, nothing is drawn.
        middle = (body + interaction_factor(1.0, 1.0, 1.2, 2.0)) / 2
        self.assertFalse(dark_near(middle * 1.0, middle * 1.0, 0))

    def test_words_of_the_plots_stand_clear_of_each_other_and_inside_the_frame(self):
        # For each range the interaction plot reaches, a set large enough to
        # be drawn as densities, so that the legend has its row of shades;
        # the bulk of its cases at a utilisation that gives the histogram
        # bars 0.05, 0.1 or 0.2 wide.
        pictures, svg_html = [], ''
        for plot_range, bulk in ((1.25, 0.6), (2.5, 0.3), (5, 0.2), (10, 0.6), (20, 0.2)):
            rows = [(0.9 * plot_range, 40)] + [(bulk, 5 + i % 170) for i in range(5001)]
            cases = 'case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n' + ''.join(
                'c%d,M50,Proof 100,%r,%r,1,1,1\n' % ((i,) + loads(u, angle)) for i, (u, angle) in enumerate(rows))
            with open(self.report(cases), encoding='utf-8') as f:
                svgs = re.findall(r'<svg[\s\S]*?</svg>', f.read())
            self.assertEqual(len(svgs), 2)
            self.assertIn('beyond %.2f, drawn on the edge' % plot_range, svgs[0])
            self.assertIn('Cases per cell:', svgs[0])
            pictures += ['%s, range %s' % (kind, plot_range) for kind in ('plot', 'histogram')]
            svg_html += ''.join(svgs)
        # And so for the NASA-STD-5020B check's plot of ratios.
        for plot_range, bulk in ((1.25, 0.9), (2.5, 0.5), (5, 1.0), (10, 0.8), (20, 0.3)):
            rows = [(0.9 * plot_range, 0.1 * plot_range)] + [
                (bulk * (i % 100) / 100, bulk * (i * 7 % 101) / 100) for i in range(5001)]
            cases = NASA_HEADER + ''.join(nasa_row('c%d' % i, rt, rs, 'body' if i % 3 else 'threads')
                                          for i, (rt, rs) in enumerate(rows))
            with open(self.report(cases, materials=NASA_MATERIALS, options=NASA_OPTIONS), encoding='utf-8') as f:
                svgs = re.findall(r'<svg[\s\S]*?</svg>', f.read())
            self.assertEqual(len(svgs), 2)
            self.assertIn('beyond %.2f, drawn on the edge' % plot_range, svgs[0])
            self.assertIn('Cases per cell:', svgs[0])
            pictures += ['%s, range %s' % (kind, plot_range) for kind in ('ratio plot', 'its histogram')]
            svg_html += ''.join(svgs)
        # The ink of each word as the browser draws it (the canvas measures
        # it in the font the picture's text computes to), and the boxes of
        # the marks standing alone in a picture (legend symbols and shades,
        # histogram bars), the frame aside.
        script = """
const canvas = document.createElement('canvas').getContext('2d');
const pictures = [];
for (const svg of document.querySelectorAll('svg')) {
  const frame = svg.querySelector('rect');
  const words = [], marks = [];
  for (const element of svg.children) {
    if (element.tagName === 'text') {
      const style = getComputedStyle(element);
      canvas.font = style.fontSize + ' ' + style.fontFamily;
      const anchor = element.getAttribute('text-anchor');
      canvas.textAlign = anchor === 'middle' ? 'center' : anchor === 'end' ? 'right' : 'left';
      const ink = canvas.measureText(element.textContent);
      const x = +element.getAttribute('x'), y = +element.getAttribute('y');
      words.push([element.textContent, x - ink.actualBoundingBoxLeft, y - ink.actualBoundingBoxAscent,
                  x + ink.actualBoundingBoxRight, y + ink.actualBoundingBoxDescent]);
    } else if ((element.tagName === 'circle' || element.tagName === 'rect') && element !== frame) {
      const box = element.getBBox();
      const half = (+element.getAttribute('stroke-width') || 0) / 2;
      marks.push([element.tagName, box.x - half, box.y - half, box.x + box.width + half, box.y + box.height + half]);
    }
  }
  pictures.push({width: +svg.getAttribute('width'), height: +svg.getAttribute('height'), words, marks});
}
document.getElementById('boxes').textContent = JSON.stringify(pictures);
"""
        page = self.write('measure.html', '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>\n' +
                          svg_html + '<pre id="boxes"></pre>\n<script>' + script + '</script></body></html>\n')
        dom = self.chromium(page, '--dump-dom')
        measured = json.loads(html.unescape(re.search(r'<pre id="boxes">(.*?)</pre>', dom, re.S).group(1)))
        self.assertEqual(len(measured), len(pictures))

        def overlap(a, b):
            return min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])

        problems = []
        for name, picture in zip(pictures, measured):
            words, marks = picture['words'], picture['marks']
            self.assertGreater(len(words), 10, name)
            for i, (text, *box) in enumerate(words):
                if not (1 <= box[0] and box[2] <= picture['width'] - 1 and 1 <= box[1] and
                        box[3] <= picture['height'] - 1):
                    problems.append('%s: "%s" runs out of the frame %s' % (name, text, box))
                for other, *other_box in words[i + 1:] + marks:
                    if overlap(box, other_box):
                        problems.append('%s: "%s" %s overlaps "%s" %s' % (name, text, box, other, other_box))
        self.assertEqual(problems, [])

    def test_print_puts_plots_and_tables_uncut_on_a4_pages(self):
        page = self.report(self.print_fixture('case,size,material,axial,shear', ''), *self.print_data_files(),
                           title='Print check')
        self.check_print(page, (('up: utilisation', 'drawn on the edge'), ('0: RF = 1', 'FAIL in red, OK in blue')))

    def test_print_puts_the_nasa_reports_plots_and_tables_uncut_on_a4_pages(self):
        page = self.report(self.print_fixture(NASA_HEADER.strip(), ',body'), *self.print_data_files(),
                           title='Print check', options=NASA_OPTIONS)
        self.check_print(page, (('up: Rs = FF', 'across: Rt = FF'),
                                ('0: no margin left', 'FAIL in red, OK in blue')))

    @staticmethod
    def print_data_files():
        sizes = ''.join('S%d,%d\n' % (i, 20 + 10 * i) for i in range(10))
        materials = ''.join('Mat%d,%d,%d\n' % (i, 300 + 20 * i, 500 + 20 * i) for i in range(6))
        return sizes, materials

    @staticmethod
    def print_fixture(header, more):
        """A case for each of 60 pairs and 150 ERROR cases, each record's
        fields ending with more."""
        lines = [header]
        for i in range(10):
            for j in range(6):
                lines.append('pair-%d-%d,S%d,Mat%d,%d,%d%s' % (i, j, i, j, 3000 + 900 * j + 77 * i, 1000 + 10 * i,
                                                               more))
        for k in range(150):
            lines.append('bad-%03d,X%03d,Mat0,1,1%s' % (k, k, more))
        return '\n'.join(lines) + '\n'

    def check_print(self, page, plots):
        """The page printed to A4: each of plots (its first and last words)
        on one page, and the tables of print_fixture's cases each row whole
        under its header."""
        pdf = self.path('report.pdf')
        self.chromium(page, '--no-pdf-header-footer', '--print-to-pdf=' + pdf)
        info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True, check=True).stdout
        pages = int(re.search(r'Pages:\s+(\d+)', info).group(1))
        size = re.search(r'Page size:\s+([\d.]+) x ([\d.]+) pts', info)
        self.assertAlmostEqual(float(size.group(1)), 595.3, delta=2)
        self.assertAlmostEqual(float(size.group(2)), 841.9, delta=2)
        self.assertGreaterEqual(pages, 3, 'the fixture is meant to run over several pages')

        texts = [subprocess.run(['pdftotext', '-layout', '-f', str(n), '-l', str(n), pdf, '-'],
                                capture_output=True, text=True, check=True).stdout for n in range(1, pages + 1)]
        # Each plot's first and last words stand on one page.
        for first, last in plots:
            with self.subTest(plot=first):
                holding = [n for n, text in enumerate(texts) if first in text]
                self.assertEqual(len(holding), 1)
                self.assertIn(last, texts[holding[0]])
        # Every page that holds rows of a table also holds its header, and
        # each row stands whole on one page.
        tables = [
            ('errors', r'bad-(\d{3})', r'line\s+case\s+message', lambda m: 'Unknown size "X%s"' % m.group(1)),
            ('pairs', r'S(\d)\s+Mat(\d)\s+1\s+[01]\s', r'size\s+material\s+cases\s+FAIL', lambda m: 'pair-%s-%s' % m.groups()),
        ]
        for name, row, header, rest in tables:
            seen = 0
            for n, text in enumerate(texts):
                rows = list(re.finditer(row, text))
                if not rows:
                    continue
                seen += 1
                with self.subTest(table=name, page=n + 1):
                    self.assertRegex(text, header)
                    for match in rows:
                        self.assertIn(rest(match), text)
            self.assertGreaterEqual(seen, 1, name)
        self.assertGreaterEqual(sum(1 for text in texts if re.search(r'bad-\d{3}', text)), 2,
                                'the ERROR table continues on a second page')

    def page_requests(self, page):
        """The URLs the page asked the network for. The browser's own
        requests (updates, time, accounts) are told apart by the site they
        are made for, which for the page's own is file://."""
        log = self.path('net.json')
        self.chromium(page, '--log-net-log=' + log, '--dump-dom')
        with open(log, encoding='utf-8') as f:
            net = json.load(f)
        start = net['constants']['logEventTypes']['URL_REQUEST_START_JOB']
        return [event['params']['url'] for event in net['events']
                if event['type'] == start and 'file://' in event['params'].get('network_isolation_key', '')]

    def test_page_makes_no_network_request(self):
        page = self.report('case,size,material,axial,shear\na,M50,Proof 100,1000,200\nb,M7,Proof 100,1,1\n')
        self.assertEqual([url for url in self.page_requests(page) if not url.startswith('file:')], [])
        # The log does show a request when a page makes one.
        control = self.write('control.html', '<!DOCTYPE html><img src="http://127.0.0.1:9/picture.png">')
        self.assertEqual(self.page_requests(control), ['http://127.0.0.1:9/picture.png'])

    def test_hostile_names_show_as_text_and_no_script_runs(self):
        ran = "document.documentElement.setAttribute('data-ran','yes')"
        hostile = '<script>%s</script>' % ran
        image = '<img src=x onerror="%s">' % ran
        # In the window's report and in the NASA-STD-5020B check's, which
        # shows the names in tables of its own.
        for options, header, more in (((), 'case,size,material,axial,shear\n', ''),
                                       (NASA_OPTIONS, NASA_HEADER, ',body')):
            cases = (header + '"%s",M50,Proof 100,1000,200%s\n'
                     '"%s",M50,"%s",1,1%s\n') % (hostile.replace('"', '""'), more, image.replace('"', '""'),
                                                 image.replace('"', '""'), more)
            page = self.report(cases, materials=NASA_MATERIALS, title='</title>' + hostile, options=options)
            dom = self.chromium(page, '--dump-dom')
            with self.subTest(options=options):
                self.assertNotIn('data-ran="yes"', dom)
                self.assertIn('&lt;script&gt;' + ran, dom, 'the name shows as text')
                self.assertIn('&lt;img src=x onerror=', dom)
                self.assertEqual(dom.count('<script'), 0)

        # Even a script in the page itself does not run: the page's
        # Content-Security-Policy forbids it. Without that policy it would.
        with open(page, encoding='utf-8') as f:
            html = f.read()
        injected = html.replace('</h1>', '</h1><script>%s</script>' % ran, 1)
        self.assertNotIn('data-ran="yes"', self.chromium(self.write('injected.html', injected), '--dump-dom'))
        policy = re.search(r'<meta http-equiv="Content-Security-Policy"[^>]*>\n', injected).group(0)
        unguarded = injected.replace(policy, '')
        self.assertIn('data-ran="yes"', self.chromium(self.write('unguarded.html', unguarded), '--dump-dom'))


if __name__ == '__main__':
    unittest.main(verbosity=2)
