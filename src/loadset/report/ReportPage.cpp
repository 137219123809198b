/*
 * Writes the whole report as one HTML page with its style and pictures inline. ReportPage writes
 * the head, then lets one function for each section append to the same string, so the order of the
 * calls is the order on the page. The method in the heading chooses the middle sections, while the
 * summary, the pairs and the errors are shared by both branches. The figures come from the
 * finished ReportCollector and CaseCounts, so the run must be over before the page is written.
 */
#include "loadset/report/ReportPage.h"

#include <algorithm>

#include "loadset/report/InteractionPlotSvg.h"
#include "loadset/report/MarginHistogramSvg.h"
#include "loadset/report/Nasa5020bReport.h"
#include "loadset/report/PlotSvg.h"
#include "loadset/report/ReportHtml.h"

namespace karnwell::loadset {
namespace {

// Keeps the table short when a set has many pairs; Pairs says below the table how many were left
// out.
constexpr std::size_t kPairsListed = 50;

// The class names here are the ones the cells are given: "n" for numbers, "sha" for checksums,
// "FAIL" for red. The table-header-group rule repeats a table's header on each printed page, and
// the break-inside rules keep rows and figures from being split between pages.
constexpr const char* kStyle = R"CSS(
@page { size: A4 portrait; margin: 14mm 12mm; }
body { font-family: sans-serif; font-size: 10pt; color: #000; background: #fff; margin: 8px; max-width: 700px; }
h1 { font-size: 16pt; margin: 0 0 2pt; }
p.what { color: #444; margin: 0 0 8pt; }
h2 { font-size: 12pt; margin: 14pt 0 4pt; break-after: avoid; }
table { border-collapse: collapse; width: 100%; font-size: 8pt; }
th, td { border: 1px solid #b0b0b0; padding: 1.5pt 3pt; text-align: left; vertical-align: top; }
th { background: #eef0f3; }
.n { text-align: right; white-space: nowrap; }
.sha { font-family: monospace; font-size: 7.5pt; word-break: break-all; }
td.FAIL { background: #ff0000; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
figure, section.checked { margin: 0; break-inside: avoid; }
figcaption { font-size: 9pt; margin-top: 3pt; }
svg.plot { display: block; }
p.more { font-size: 9pt; margin: 3pt 0 0; }
)CSS";

// The table has three columns, which the input files fill with role, name and checksum. The other
// rows span the last two, so a new row needs colspan="2" or three cells.
void WhatWasChecked(std::string& html, const ReportHeading& heading, const CaseCounts& counts) {
  html += "<section class=\"checked\">\n<h2>What was checked</h2>\n<table>\n<tbody>\n";
  html += "<tr><th>Program</th><td colspan=\"2\">" + Escaped(heading.program) + "</td></tr>\n";
  if (heading.method == MethodKind::Nasa5020b) {
    html += std::string("<tr><th>Method</th><td colspan=\"2\">") + kNasa5020bMethod + "</td></tr>\n";
  }
  for (const ReportInputFile& input : heading.inputs) {
    html += "<tr><th>" + Escaped(input.role) + "</th>" + Cell(Escaped(input.name));
    // A file without a checksum keeps its row and says so, rather than dropping out of the list.
    html += input.sha256 ? Cell("SHA-256 " + Escaped(*input.sha256), "sha") : Cell("could not be read for its SHA-256");
    html += "</tr>\n";
  }
  if (!heading.reading.empty()) {
    html += "<tr><th>Read with</th><td colspan=\"2\">" + Escaped(heading.reading) + "</td></tr>\n";
  }
  html += "<tr><th>Results</th><td colspan=\"2\">" + Count(counts.cases) +
          (counts.cases == 1 ? " case: " : " cases: ") + Count(counts.Ok()) + " OK, " + Count(counts.failed) +
          " FAIL, " + Count(counts.errors) + " ERROR</td></tr>\n";
  html += "<tr><th>Lowest margin of safety</th><td colspan=\"2\">";
  // worst is empty when no case got a margin, as when all cases are errors, so it is tested before
  // it is read.
  if (counts.worst) {
    const WorstCase& worst = *counts.worst;
    html += TwoDecimals(worst.margin) + " (" + std::string(worst.column) + ")" + ", case \"" +
            Escaped(worst.name) + "\", size \"" + Escaped(worst.size) + "\", material \"" + Escaped(worst.material) +
            "\"";
  } else {
    html += "none, no case was checked without an error";
  }
  html += "</td></tr>\n";
  // A line of 0 stands for no ERROR case, and the row is then left out.
  if (counts.firstErrorLine != 0) {
    html += "<tr><th>First ERROR</th><td colspan=\"2\">" + std::string(counts.recordNoun) + " " +
            Count(counts.firstErrorLine) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n</section>\n";
}

// Writes the picture and a caption that grows with the data: the words on densities come in for a
// dense plot, and those on rings when some case lies beyond the largest range.
void Plot(std::string& html, const ReportCollector& cases) {
  const InteractionPoints& plot = cases.Plot();
  html += "<figure>\n<h2>Interaction of axial and shear stress</h2>\n";
  AppendInteractionPlot(html, plot);
  html += "<figcaption>Each OK and FAIL case is a point whose distance from the origin is its utilisation, "
          "1 / (the lower of RF Proof and RF Ultimate), and whose direction is its share of axial stress (across, "
          "tension to the right) and of √3 × |shear stress| (up): as the Von Mises Stress is √(σ² + 3τ²), the "
          "circle is a reserve factor of exactly 1, FAIL cases lie outside it and OK cases inside.";
  if (plot.Dense()) html += DensitiesCaption(plot, "highest utilisation");
  if (plot.BeyondCount() > 0) {
    html += ' ';
    // The verb changes with the number: "1 case lies", "2 cases lie".
    html += Count(plot.BeyondCount()) + (plot.BeyondCount() == 1 ? " case lies" : " cases lie") +
            " beyond a utilisation of " + TwoDecimals(InteractionPoints::kLargestRange) +
            " (or has a reserve factor of 0 or below) and is drawn as a ring on the edge, in its direction.";
  }
  html += "</figcaption>\n</figure>\n";
}

void Histogram(std::string& html, const ReportCollector& cases) {
  html += "<figure>\n<h2>Margins of safety</h2>\n";
  AppendMarginHistogram(html, cases.Margins());
  // The zero line separates the verdicts because a margin is a reserve factor minus 1: a factor of
  // 0.8 gives -0.2, to its left.
  html += "<figcaption>How many OK and FAIL cases have each lower margin of safety (reserve factor minus 1); "
          "left of the zero line a reserve factor is below 1.</figcaption>\n</figure>\n";
}

// The rows come from the collector already sorted, lowest margin first, and are written in that
// order.
void LowestMargins(std::string& html, const ReportCollector& cases) {
  const std::vector<MarginRow> rows = cases.LowestMargins();
  html += "<h2>The " + Count(ReportCollector::kLowestMargins) + " lowest margins of safety</h2>\n";
  if (rows.empty()) {
    html += "<p>No case was checked without an error.</p>\n";
    return;
  }
  html += "<table class=\"lowest\">\n" +
          HeaderRow({"case", "line", "size", "material", "axial_stress", "shear_stress", "von_mises", "rf_proof",
                     "rf_ultimate", "ms_proof", "ms_ultimate", "result"},
                    "tnttnnnnnnnt") +
          "<tbody>\n";
  for (const MarginRow& row : rows) {
    html += "<tr>" + Cell(Escaped(row.name)) + Cell(Count(row.line), "n") + Cell(Escaped(row.size)) +
            Cell(Escaped(row.material));
    // Indices into the case's number columns, in the order of the headers from axial_stress to
    // ms_ultimate. Columns 5 and 6 are not shown. A change here needs the same change in the
    // header's names and its letters.
    for (const std::size_t column : {3, 4, 7, 8, 9, 10, 11}) html += Cell(TwoDecimals(row.numbers[column]), "n");
    // The second "FAIL" is the cell's class, which colours it red.
    html += row.fail ? Cell("FAIL", "FAIL") : Cell("OK");
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

// governing adds one column, to the header here and to each row below. Both must follow the same
// flag, or the cells would slip under the wrong headers.
void Pairs(std::string& html, const ReportCollector& cases, bool governing) {
  const std::vector<PairRow> rows = cases.Pairs();
  html += "<h2>Lowest margin of each size and material</h2>\n";
  if (rows.empty()) {
    html += "<p>No case was checked without an error.</p>\n";
    return;
  }
  html += "<table class=\"pairs\">\n" +
          (governing ? HeaderRow({"size", "material", "cases", "FAIL", "lowest margin", "governing", "case", "line"},
                                 "ttnnnttn")
                     : HeaderRow({"size", "material", "cases", "FAIL", "lowest margin", "case", "line"}, "ttnnntn")) +
          "<tbody>\n";
  // The rows are sorted lowest margin first, so cutting the list off at 50 drops the pairs with
  // the highest margins.
  const std::size_t listed = std::min(rows.size(), kPairsListed);
  for (std::size_t i = 0; i < listed; ++i) {
    const PairRow& row = rows[i];
    // A negative margin gets both classes, "n FAIL", so it stays right-aligned and turns red. The
    // test is on the margin itself, not on its text of two decimals.
    html += "<tr>" + Cell(Escaped(row.size)) + Cell(Escaped(row.material)) + Cell(Count(row.cases), "n") +
            Cell(Count(row.failures), "n") + Cell(TwoDecimals(row.margin), row.margin < 0.0 ? "n FAIL" : "n") +
            (governing ? Cell(Escaped(row.governing)) : std::string()) + Cell(Escaped(row.name)) +
            Cell(Count(row.line), "n") + "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // With 73 pairs, 50 are listed and the line says that 23 more are not.
  if (rows.size() > listed) {
    html += "<p class=\"more\">The " + Count(listed) + " pairs of lowest margin are listed; " +
            Count(rows.size() - listed) + " more are not.</p>\n";
  }
}

void Errors(std::string& html, const ReportCollector& cases) {
  html += "<h2>ERROR cases</h2>\n";
  const std::vector<ErrorRow>& rows = cases.Errors();
  if (rows.empty()) {
    html += "<p>No case has an ERROR.</p>\n";
    return;
  }
  html += "<table class=\"errors\">\n" + HeaderRow({"line", "case", "message"}, "ntt") + "<tbody>\n";
  for (const ErrorRow& row : rows) {
    html += "<tr>" + Cell(Count(row.line), "n") + Cell(Escaped(row.name)) + Cell(Escaped(row.message)) + "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // The collector lists at most 100 errors but counts them all: with 130, the table has 100 rows
  // and this line speaks of 30 more.
  if (cases.ErrorCount() > rows.size()) {
    html += "<p class=\"more\">The first " + Count(rows.size()) + " are listed; " +
            Count(cases.ErrorCount() - rows.size()) + " more ERROR cases are not.</p>\n";
  }
}

}  // namespace

std::string ReportPage(const ReportHeading& heading, const CaseCounts& counts, const ReportCollector& cases) {
  // Escaped once here, as it goes into both the title element and the heading.
  const std::string title = heading.title.empty() ? "Load-set report" : Escaped(heading.title);
  std::string html;
  // Room for a page of usual size, to save copying the string as it grows; a longer page still
  // grows past it.
  html.reserve(64 * 1024);
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  // The policy lets the page load nothing from outside and run no scripts. Inline styles must stay
  // allowed, or the browser would ignore the style element below.
  html += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
          "img-src data:\">\n";
  html += "<title>" + title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>" + title + "</h1>\n";
  // Any method other than VonMises takes the second branch, so a new kind of method would need a
  // branch of its own.
  const bool vonMises = heading.method == MethodKind::VonMises;
  if (vonMises) {
    html += "<p class=\"what\">Karnwell load-set report: one bolt under combined axial and shear load, checked case "
            "by case with the window's data files, calculation and number texts. Stresses in N/mm^2.</p>\n";
    WhatWasChecked(html, heading, counts);
    Plot(html, cases);
    Histogram(html, cases);
    LowestMargins(html, cases);
  } else {
    html += std::string("<p class=\"what\">") + kNasa5020bWhat + "</p>\n";
    WhatWasChecked(html, heading, counts);
    AppendNasa5020bSections(html, heading, cases);
  }
  // The governing column is left out for the von Mises method, whose cases are added to their
  // pairs with an empty governing text.
  Pairs(html, cases, !vonMises);
  Errors(html, cases);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace karnwell::loadset
