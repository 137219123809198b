// The manual's chapter "Verification": its case tables, the SHA-256 of the
// shipped data files and an excerpt of the self-test's own output, all
// taken from what is built into karnwell-batch, so that the chapter always
// shows the table and the files the self-test uses.
#pragma once

#include <QString>

#include <string>

namespace karnwell {

// Fills the chapter's placeholders (@VerificationCaseCount@,
// @VerificationInputs@, @VerificationExpected@, @ShippedDataHashes@,
// @SelfTestExcerpt@) in html. Runs the self-test with dataDirectory as the
// program's directory; returns an error text when it does not pass or a
// placeholder is missing, else an empty text.
QString FillVerificationChapter(QString& html, const QString& dataDirectory);

// The pieces the chapter's tables are made of: a text escaped for HTML, a
// number's cell (right-aligned, with a minus sign that reads as one in
// print), and a placeholder @NAME@ of html replaced by fragment (false, with
// error, when html has none).
QString Html(const std::string& text);
QString NumberCell(const std::string& text);
bool Put(QString& html, const char* placeholder, const QString& fragment, QString& error);

}  // namespace karnwell
