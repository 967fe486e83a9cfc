// The tables of the reference for transform writers (docs/transform-writers.md) that tests run:
// each stands between "<!-- NAME: begin -->" and "<!-- NAME: end -->".
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// The rows (cells, each without the bars around it) of the table NAME, without the header (the
// rule below it is no row: it begins "|-"). The test's M726_SOURCE_DIR names the checkout.
inline std::vector<std::vector<std::string>> ReferenceTableRows(const std::string& name) {
  std::ifstream in(std::string(M726_SOURCE_DIR) + "/docs/transform-writers.md");
  std::vector<std::vector<std::string>> rows;
  bool inside = false;
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    if (line == "<!-- " + name + ": begin -->") inside = true;
    if (line == "<!-- " + name + ": end -->") break;
    if (!inside || line.rfind("| ", 0) != 0 || row++ < 1) continue;
    std::vector<std::string> cells;
    size_t start = 2;
    for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3) {
      cells.push_back(line.substr(start, bar - start));
    }
    const size_t last = line.rfind(" |");
    cells.push_back(line.substr(start, last - start));
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace testing_support
