#include "VerificationChapter.h"

#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

#include "loadset/verification/ReferenceCases.h"
#include "loadset/verification/ReferenceData.h"
#include "loadset/verification/SelfTest.h"

namespace karnwell {
namespace {

using loadset::ReferenceCase;

// Where the excerpt says the program lies, instead of the build's folder.
const char* const kInstalledDirectory = "/usr/lib/karnwell";

QString InputRows(const std::vector<ReferenceCase>& cases) {
  QString rows;
  for (const ReferenceCase& c : cases) {
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td>")
                .arg(Html(c.id), Html(c.covers), Html(c.size), Html(c.material));
    for (const std::string* input : {&c.axial, &c.shear, &c.acceleration, &c.proofFactor, &c.ultimateFactor}) {
      rows += NumberCell(*input);
    }
    rows += "</tr>\n";
  }
  return rows;
}

QString ExpectedRows(const std::vector<ReferenceCase>& cases) {
  QString rows;
  for (const ReferenceCase& c : cases) {
    rows += QStringLiteral("<tr><td>%1</td>").arg(Html(c.id));
    if (c.expectedResult.starts_with("ERROR")) {
      // An error shows no numbers: its message spans their columns.
      rows += QStringLiteral("<td colspan=\"%1\">%2</td>").arg(loadset::kNumberColumnCount + 1).arg(Html(c.expectedResult));
    } else {
      for (const std::string& number : c.expectedNumbers) rows += NumberCell(number);
      rows += QStringLiteral("<td>%1</td>").arg(Html(c.expectedResult));
    }
    rows += "</tr>\n";
  }
  return rows;
}

QString HashRows() {
  QString rows;
  for (const loadset::ShippedDataFile* file :
       {&loadset::kShippedSizes, &loadset::kShippedMaterials, &loadset::kShippedGeometry}) {
    rows += QStringLiteral("<tr><td><code>%1</code></td><td align=\"right\">%2</td><td nowrap><code>%3</code></td></tr>\n")
                .arg(QString::fromUtf8(file->name))
                .arg(file->bytes.size())
                .arg(QString::fromUtf8(file->sha256));
  }
  return rows;
}

// The self-test's output as the program prints it: the heading, the first
// case, then the data files and the verdict.
QString Excerpt(const std::string& output, const std::string& dataDirectory) {
  std::string text = output;
  for (std::size_t at; (at = text.find(dataDirectory)) != std::string::npos;) {
    text.replace(at, dataDirectory.size(), kInstalledDirectory);
  }
  const std::size_t secondCase = text.find("\n\nR02:");
  const std::size_t dataFiles = text.find("\n\nData files beside");
  if (secondCase == std::string::npos || dataFiles == std::string::npos) return {};
  return Html(text.substr(0, secondCase) + "\n\n[... one such block for each further case ...]" +
              text.substr(dataFiles));
}

}  // namespace

QString Html(const std::string& text) { return QString::fromUtf8(text).toHtmlEscaped(); }

QString NumberCell(const std::string& text) {
  QString shown = Html(text);
  if (shown.startsWith('-')) shown.replace(0, 1, QStringLiteral("&minus;"));
  return QStringLiteral("<td align=\"right\" nowrap>%1</td>").arg(shown);
}

bool Put(QString& html, const char* placeholder, const QString& fragment, QString& error) {
  const QString marker = QStringLiteral("@%1@").arg(QLatin1String(placeholder));
  if (!html.contains(marker)) {
    error = QStringLiteral("the source never uses %1").arg(marker);
    return false;
  }
  html.replace(marker, fragment);
  return true;
}

QString FillVerificationChapter(QString& html, const QString& dataDirectory) {
  const std::vector<ReferenceCase> cases = loadset::ReadReferenceCases(loadset::kReferenceCasesCsv);
  const std::string directory = dataDirectory.toStdString();
  std::ostringstream output;
  const int status = loadset::RunSelfTest(loadset::kReferenceCasesCsv, directory, output);
  if (status != 0) return "the self-test does not pass:\n" + QString::fromStdString(output.str());
  const QString excerpt = Excerpt(output.str(), directory);
  if (excerpt.isEmpty()) return "the self-test's output is not laid out as the manual expects";

  QString error;
  const bool filled = Put(html, "VerificationCaseCount", QString::number(cases.size()), error) &&
                      Put(html, "VerificationInputs", InputRows(cases), error) &&
                      Put(html, "VerificationExpected", ExpectedRows(cases), error) &&
                      Put(html, "ShippedDataHashes", HashRows(), error) &&
                      Put(html, "SelfTestExcerpt", excerpt, error);
  return filled ? QString() : error;
}

}  // namespace karnwell
