#include "Nasa5020bVerification.h"

#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

#include "VerificationChapter.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/methods/nasa5020b/TorqueTension.h"

namespace karnwell {
namespace {

// A CSV text as its header and records.
struct CsvTable {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> records;
};

CsvTable ReadCsv(std::string_view text) {
  std::istringstream in{std::string(text)};
  loadset::CsvReader reader(in);
  loadset::CsvRecord record;
  CsvTable table;
  while (reader.Next(record) == loadset::CsvReadStatus::Record) {
    if (table.header.empty()) {
      table.header = record.ToVector();
    } else {
      table.records.push_back(record.ToVector());
    }
  }
  return table;
}

// The cases' table: case, covers, size, material, the inputs, then the
// answers from "area" on (an answer may share its name with an input).
struct CaseTable {
  CsvTable csv;
  std::size_t firstAnswer = 0;
};

constexpr std::size_t kFirstInput = 4;
// The answers: area, the three allowables and preloads' columns, the seven
// margins, ms_min, governing and result.
constexpr std::size_t kAllowableAnswers = 6;
constexpr std::size_t kAnswerCount = 16;

// The inputs a case gives, as "column value" pairs: the empty ones are not
// given and take their defaults.
QString GivenInputs(const CaseTable& table, const std::vector<std::string>& record) {
  QStringList given;
  for (std::size_t i = kFirstInput; i < table.firstAnswer; ++i) {
    // A column's name and its value stay on one line.
    if (!record[i].empty()) given << Html(table.csv.header[i] + " " + record[i]).replace(' ', "&nbsp;");
  }
  return given.join(", ");
}

QString InputRows(const CaseTable& table) {
  QString rows;
  for (const auto& record : table.csv.records) {
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\n")
                .arg(Html(record[0]), Html(record[1]), Html(record[2]), Html(record[3]), GivenInputs(table, record));
  }
  return rows;
}

bool IsError(const CaseTable& table, const std::vector<std::string>& record) {
  return record[table.firstAnswer + kAnswerCount - 1].starts_with("ERROR");
}

// Area, allowables and preloads of each case the program checks.
QString AllowableRows(const CaseTable& table) {
  QString rows;
  for (const auto& record : table.csv.records) {
    if (IsError(table, record)) continue;
    rows += QStringLiteral("<tr><td>%1</td>").arg(Html(record[0]));
    for (std::size_t i = 0; i < kAllowableAnswers; ++i) rows += NumberCell(record[table.firstAnswer + i]);
    rows += "</tr>\n";
  }
  return rows;
}

// The margins, the lowest, its column and the verdict; an ERROR row's
// message spans them.
QString MarginRows(const CaseTable& table) {
  QString rows;
  for (const auto& record : table.csv.records) {
    rows += QStringLiteral("<tr><td>%1</td>").arg(Html(record[0]));
    const std::size_t result = table.firstAnswer + kAnswerCount - 1;
    if (IsError(table, record)) {
      rows += QStringLiteral("<td colspan=\"%1\">%2</td>")
                  .arg(kAnswerCount - kAllowableAnswers)
                  .arg(Html(record[result]));
    } else {
      for (std::size_t i = table.firstAnswer + kAllowableAnswers; i + 1 < result; ++i) rows += NumberCell(record[i]);
      rows += QStringLiteral("<td>%1</td><td>%2</td>").arg(Html(record[result - 1]), Html(record[result]));
    }
    rows += "</tr>\n";
  }
  return rows;
}

// The tests' file as a sentence: its torque, diameter and preloads.
QString TestsText(const CsvTable& tests) {
  QStringList preloads;
  for (const auto& record : tests.records) preloads << Html(record[2]);
  return QStringLiteral("<code>%1</code>: %2 tests at torque %3 and diameter %4, preloads %5")
      .arg(Html(tests.header[0] + "," + tests.header[1] + "," + tests.header[2]))
      .arg(tests.records.size())
      .arg(Html(tests.records.front()[0]), Html(tests.records.front()[1]), preloads.join(", "));
}

// The program's figures, as karnwell-batch --torque-tension prints them.
bool FigureRows(std::string_view testsCsv, QString& rows, QString& error) {
  std::istringstream in{std::string(testsCsv)};
  std::ostringstream results;
  std::ostringstream messages;
  if (loadset::RunTorqueTension(in, "TorqueTensionTable6.csv", false, results, messages) != 0) {
    error = "the torque-tension example gives no figures: " + QString::fromStdString(messages.str());
    return false;
  }
  const CsvTable figures = ReadCsv(results.str());
  for (const auto& record : figures.records) {
    rows += QStringLiteral("<tr><td>%1</td>%2</tr>\n").arg(Html(record[0]), NumberCell(record[1]));
  }
  return true;
}

}  // namespace

QString FillNasa5020bVerification(QString& html, std::string_view casesCsv, std::string_view torqueTensionCsv) {
  CaseTable cases{ReadCsv(casesCsv)};
  const auto& header = cases.csv.header;
  for (cases.firstAnswer = kFirstInput; cases.firstAnswer < header.size() && header[cases.firstAnswer] != "area";
       ++cases.firstAnswer) {
  }
  if (header.size() != cases.firstAnswer + kAnswerCount || cases.csv.records.empty()) {
    return "the NASA-STD-5020B reference cases are not laid out as the manual expects";
  }
  for (const auto& record : cases.csv.records) {
    if (record.size() != header.size()) return "a NASA-STD-5020B reference case has too few or too many fields";
  }
  const CsvTable tests = ReadCsv(torqueTensionCsv);
  if (tests.header.size() != 3 || tests.records.empty()) {
    return "the torque-tension example is not laid out as expected";
  }

  QString error;
  QString figures;
  const bool filled = FigureRows(torqueTensionCsv, figures, error) &&
                      Put(html, "Nasa5020bCaseCount", QString::number(cases.csv.records.size()), error) &&
                      Put(html, "Nasa5020bInputs", InputRows(cases), error) &&
                      Put(html, "Nasa5020bAllowables", AllowableRows(cases), error) &&
                      Put(html, "Nasa5020bMargins", MarginRows(cases), error) &&
                      Put(html, "TorqueTensionTests", TestsText(tests), error) &&
                      Put(html, "TorqueTensionFigures", figures, error);
  return filled ? QString() : error;
}

}  // namespace karnwell
