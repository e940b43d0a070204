// The expected reports of tests/data/expected_reports.tsv, for every test
// that checks a report: the one place that says what a report reads.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quellmar::testing {

// One row, in UTF-8; `report` as the result field shows it, with LF breaks.
struct ExpectedReport {
  std::string name;
  std::string score;
  std::string verdict;
  std::string report;
};

// A reserved name's score.
inline constexpr std::string_view kInfiniteScore = "正无穷";

namespace expected_reports_detail {

inline std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      ++i;
      text += field[i] == 'n' ? '\n' : field[i] == 'r' ? '\r' : field[i];
    } else {
      text += field[i];
    }
  }
  return text;
}

inline std::vector<ExpectedReport> Read() {
  std::ifstream file(QUELLMAR_EXPECTED_REPORTS, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " QUELLMAR_EXPECTED_REPORTS);
  std::vector<ExpectedReport> rows;
  std::string line;
  bool header = true;
  while (std::getline(file, line)) {
    if (line.empty() || line.starts_with('#')) continue;
    if (std::exchange(header, false)) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(Unescaped(std::string_view(line).substr(start, tab - start)));
    }
    fields.push_back(Unescaped(std::string_view(line).substr(start)));
    if (fields.size() != 4) throw std::runtime_error("not four columns: " + line);
    rows.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return rows;
}

}  // namespace expected_reports_detail

inline const std::vector<ExpectedReport>& ExpectedReports() {
  static const std::vector<ExpectedReport> rows = expected_reports_detail::Read();
  return rows;
}

inline const ExpectedReport& ExpectedReportFor(std::string_view name) {
  for (const ExpectedReport& row : ExpectedReports()) {
    if (row.name == name) return row;
  }
  throw std::runtime_error("no expected report for " + std::string(name));
}

// The report of any name, score and verdict, laid out as the table's first
// row lays out its own.
inline std::string LaidOutReport(std::string_view name, std::string_view score,
                                 std::string_view verdict) {
  const ExpectedReport& row = ExpectedReports().front();
  const std::string& report = row.report;
  const std::size_t name_at = report.find(row.name);
  const std::size_t score_at = report.find(row.score, name_at + row.name.size());
  const std::size_t verdict_at = report.rfind(row.verdict);
  if (name_at == std::string::npos || score_at == std::string::npos ||
      verdict_at == std::string::npos || verdict_at + row.verdict.size() != report.size()) {
    throw std::runtime_error("the first expected report is not laid out as expected");
  }
  const std::size_t name_end = name_at + row.name.size();
  const std::size_t score_end = score_at + row.score.size();
  return report.substr(0, name_at) + std::string(name) +
         report.substr(name_end, score_at - name_end) + std::string(score) +
         report.substr(score_end, verdict_at - score_end) + std::string(verdict);
}

// What a screen reader is told of the report for `name`: its paragraphs, one
// space between them, the name's left out but for a reserved name (whose
// verdict repeats the name).
inline std::string ExpectedAnnouncement(std::string_view name) {
  const ExpectedReport& row = ExpectedReportFor(name);
  const std::string_view report = row.report;
  const std::size_t name_end = report.find("\n\n");
  std::string said(row.score == kInfiniteScore ? report.substr(0, name_end) : std::string_view());
  for (std::size_t start = name_end; start != std::string_view::npos;) {
    const std::size_t next = report.find("\n\n", start + 2);
    if (!said.empty()) said += ' ';
    said += report.substr(start + 2, next == std::string_view::npos ? next : next - start - 2);
    start = next;
  }
  return said;
}

// `text` with its line breaks as the program writes them (CR LF).
inline std::string WithCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace quellmar::testing
