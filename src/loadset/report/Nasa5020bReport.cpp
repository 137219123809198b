/*
 * Turns the collected cases into four blocks of HTML, each appended straight to the page by its
 * own function, which closes the elements it opens. Nothing is kept between them: the heading
 * supplies the run's values, and the collector supplies the defaults, points, margin bins and
 * lowest rows. Texts that come with those values and rows go through Escaped before they reach a
 * cell.
 */
#include "loadset/report/Nasa5020bReport.h"

#include <algorithm>

#include "loadset/report/MarginHistogramSvg.h"
#include "loadset/report/PlotSvg.h"
#include "loadset/report/RatioPlotSvg.h"
#include "loadset/report/ReportHtml.h"

namespace karnwell::loadset {
namespace {

const char* PlaneText(const std::optional<ShearPlane>& plane) {
  // A case without a plane gets an empty cell, so that its row keeps all its columns.
  if (!plane) return "";
  return *plane == ShearPlane::Threads ? "threads" : "body";
}

void RunInputs(std::string& html, const ReportHeading& heading, const ReportCollector& cases) {
  html += "<section class=\"inputs\">\n<h2>Values for the whole run and defaults used</h2>\n";
  if (heading.values.empty()) {
    html += "<p>No value was given for the whole run (--value).</p>\n";
  } else {
    html += "<table class=\"values\">\n" + HeaderRow({"given for the whole run (--value)", "value"}, "tt") +
            "<tbody>\n";
    for (const RunValue& value : heading.values) {
      html += "<tr>" + Cell(Escaped(value.name)) + Cell(Escaped(value.text)) + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }
  const std::vector<DefaultUse> defaults = cases.DefaultsUsed();
  if (defaults.empty()) {
    html += "<p>No OK or FAIL case used a default.</p>\n";
  } else {
    html += "<table class=\"defaults\">\n" + HeaderRow({"default used", "OK and FAIL cases"}, "tn") + "<tbody>\n";
    for (const DefaultUse& used : defaults) {
      html += "<tr>" + Cell(Escaped(used.text)) + Cell(Count(used.cases), "n") + "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
  }
  html += "</section>\n";
}

void Plot(std::string& html, const ReportCollector& cases) {
  const InteractionPoints& plot = cases.Plot();
  html += "<figure>\n<h2>Interaction of tension and shear at ultimate</h2>\n";
  // The mark decides which curve counts: at Rt = Rs = 0.7 the solid curve's sum is about 0.996 and
  // the dashed one's about 1.14, so the same point is inside for a circle and outside for a
  // square.
  AppendRatioPlot(html, plot);
  html += "<figcaption>Each OK and FAIL case is a point at its tension ratio Rt (across) and shear ratio Rs (up): "
          "its design loads at ultimate, FF × FSu × the limit load, over their allowables, Ptu-allow and "
          "Psu-allow; a compressive axial load counts as no tension. The solid curve is Eq. 20, the interaction "
          "of a fastener with its full-diameter body in the shear plane (Rs^2.5 + Rt^1.5 = 1), the dashed one "
          "Eq. 22, with its threads there (Rs^1.2 + Rt^2 = 1): the interaction margin of a case is at least 0 "
          "inside its own curve, the solid one for a circle, the dashed one for a square. A case fails when any "
          "of its margins is below 0, so a FAIL case lies inside its curve where another check governs (the "
          "tables below name it).";
  // Points made from ratios rank by their lowest margin, so the FAIL cases kept on top of the
  // densities are those of lowest ms_min, not those of highest ratio.
  if (plot.Dense()) html += DensitiesCaption(plot, "lowest ms_min");
  // Counts cases whose larger ratio is above 20, infinite ones included; one at exactly 20 is
  // still within the plot and adds no sentence.
  if (plot.BeyondCount() > 0) {
    html += ' ';
    const bool one = plot.BeyondCount() == 1;
    html += Count(plot.BeyondCount()) + (one ? " case has" : " cases have") + " a ratio beyond " +
            TwoDecimals(InteractionPoints::kLargestRange) + (one ? " and is drawn" : " and are drawn") +
            " on the edge, in the direction of its ratios, as a ring.";
  }
  html += "</figcaption>\n</figure>\n";
}

void Histogram(std::string& html, const ReportCollector& cases) {
  html += "<figure>\n<h2>Margins of safety</h2>\n";
  // The default words name ms_proof and ms_ultimate, so this method passes its own for the same
  // bins.
  AppendMarginHistogram(
      html, cases.Margins(),
      {"0: no margin left", "ms_min, the lowest margin of safety of each case; FAIL in red, OK in blue"});
  html += "<figcaption>How many OK and FAIL cases have each ms_min, the lowest of the margins of safety that apply "
          "to the case; left of the zero line a case fails.</figcaption>\n</figure>\n";
}

void LowestMargins(std::string& html, const ReportCollector& cases) {
  const std::vector<GoverningRow> rows = cases.LowestGoverning();
  // The number in the heading is the collector's constant, not the count of rows, so a short run
  // lists fewer than it says.
  html += "<h2>The " + Count(ReportCollector::kLowestMargins) + " lowest margins of safety</h2>\n";
  if (rows.empty()) {
    html += "<p>No case was checked without an error.</p>\n";
    return;
  }
  // The second argument of HeaderRow has one letter for each column, and its n columns are the
  // ones whose cells are given "n" below; a new column needs a change in all three places.
  html += "<table class=\"lowest\">\n" +
          HeaderRow({"case", "line", "size", "material", "Rt", "Rs", "shear_plane", "ms_min", "governing", "result"},
                    "tnttnntntt") +
          "<tbody>\n";
  for (const GoverningRow& row : rows) {
    html += "<tr>" + Cell(Escaped(row.name)) + Cell(Count(row.line), "n") + Cell(Escaped(row.size)) +
            Cell(Escaped(row.material)) + Cell(TwoDecimals(row.tensionRatio), "n") +
            Cell(TwoDecimals(row.shearRatio), "n") + Cell(PlaneText(row.plane)) +
            Cell(TwoDecimals(row.margin), "n") + Cell(Escaped(row.governing));
    html += row.fail ? Cell("FAIL", "FAIL") : Cell("OK");
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

}  // namespace

void AppendNasa5020bSections(std::string& html, const ReportHeading& heading, const ReportCollector& cases) {
  RunInputs(html, heading, cases);
  // The plot's caption sends the reader to the tables below for the governing check, so the lowest
  // margins have to come after it.
  Plot(html, cases);
  Histogram(html, cases);
  LowestMargins(html, cases);
}

}  // namespace karnwell::loadset
