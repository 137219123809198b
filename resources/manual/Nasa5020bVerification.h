// The verification chapter's part for NASA-STD-5020B: its reference cases
// (inputs, expected allowables and preloads, expected margins and verdict)
// and the standard's own torque-tension example run through the program.
#pragma once

#include <QString>

#include <string_view>

namespace karnwell {

// Fills @Nasa5020bCaseCount@, @Nasa5020bInputs@, @Nasa5020bAllowables@,
// @Nasa5020bMargins@, @TorqueTensionTests@ and @TorqueTensionFigures@ in
// html from the table of reference cases (Nasa5020bReferenceCases.csv) and
// the tests of the standard's example (TorqueTensionTable6.csv), whose
// figures the program derives here as karnwell-batch --torque-tension does.
// Returns an error text when a table cannot be read, the figures cannot be
// derived or a placeholder is missing, else an empty text.
QString FillNasa5020bVerification(QString& html, std::string_view casesCsv, std::string_view torqueTensionCsv);

}  // namespace karnwell
