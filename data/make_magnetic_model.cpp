// Build-time tool: turns the coefficient file of a World Magnetic Model (WMM2025.COF, as NOAA
// and the British Geological Survey publish it) into a C++ header that the magnetic model
// compiles in, so that the tool reads no file at run time and a later model is a swap of the
// coefficient file.
//
// Usage: make_magnetic_model COEFFICIENTS OUTPUT
//
// The file: a header line (epoch, model name, release date MM/DD/YYYY), then one line per
// degree n and order m (n, m, g, h in nT, their yearly changes dg, dh in nT/year), every
// order 0..n of every degree 1..N in that order, ending in lines of 9s.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/generated_file.h"

namespace {

struct Term {
  int degree = 0;
  int order = 0;
  double g = 0;
  double h = 0;
  double gRate = 0;
  double hRate = 0;
};

struct Model {
  double epoch = 0;
  std::string name;
  int releasedYear = 0;
  int releasedMonth = 0;
  int releasedDay = 0;
  std::vector<Term> terms;
  int degree = 0;
};

[[noreturn]] void fail(int line, const std::string& reason) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + reason);
}

bool isEndLine(const std::string& text) {
  return !text.empty() && text.find_first_not_of("9 \r") == std::string::npos;
}

Model readModel(std::istream& in) {
  Model model;
  std::string text;
  if (!std::getline(in, text)) fail(1, "no header line");
  {
    std::istringstream header(text);
    std::string released;
    if (!(header >> model.epoch >> model.name >> released) ||
        std::sscanf(released.c_str(), "%d/%d/%d", &model.releasedMonth, &model.releasedDay,
                    &model.releasedYear) != 3) {
      fail(1, "needs the epoch, the model name and the release date MM/DD/YYYY");
    }
    if (model.releasedMonth < 1 || model.releasedMonth > 12 || model.releasedDay < 1 ||
        model.releasedDay > 31 || model.name.find('"') != std::string::npos) {
      fail(1, "the release date or the name is not usable");
    }
  }
  int line = 1;
  bool ended = false;
  while (std::getline(in, text)) {
    ++line;
    if (isEndLine(text)) {
      ended = true;
      break;
    }
    std::istringstream fields(text);
    Term term;
    if (!(fields >> term.degree >> term.order >> term.g >> term.h >> term.gRate >> term.hRate)) {
      fail(line, "needs n, m, g, h, dg, dh");
    }
    // Every order of every degree, in order: the model indexes the terms by position.
    const Term expected = model.terms.empty() ? Term{1, 0}
                          : model.terms.back().order == model.terms.back().degree
                              ? Term{model.terms.back().degree + 1, 0}
                              : Term{model.terms.back().degree, model.terms.back().order + 1};
    if (term.degree != expected.degree || term.order != expected.order) {
      fail(line, "expected n " + std::to_string(expected.degree) + ", m " +
                     std::to_string(expected.order));
    }
    if (term.order == 0 && (term.h != 0 || term.hRate != 0)) fail(line, "h of order 0 is not 0");
    model.terms.push_back(term);
  }
  if (!ended) fail(line, "no closing line of 9s");
  if (model.terms.empty() || model.terms.back().order != model.terms.back().degree) {
    fail(line, "the last degree is incomplete");
  }
  model.degree = model.terms.back().degree;
  return model;
}

// The shortest text that reads back as the same double.
std::string number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) throw std::runtime_error("a coefficient cannot be written");
  return std::string(text, end);
}

std::string headerText(const Model& model, const std::string& source) {
  std::ostringstream out;
  out << "// Generated at build time by make_magnetic_model from " << source << "; do not edit.\n"
      << "#pragma once\n\n"
      << "#include <string_view>\n\n"
      << "namespace vx::magnetic_model_data {\n\n"
      << "inline constexpr std::string_view kName = \"" << model.name << "\";\n"
      << "inline constexpr double kEpoch = " << number(model.epoch) << ";\n"
      << "inline constexpr int kReleasedYear = " << model.releasedYear << ";\n"
      << "inline constexpr int kReleasedMonth = " << model.releasedMonth << ";\n"
      << "inline constexpr int kReleasedDay = " << model.releasedDay << ";\n"
      << "inline constexpr int kDegree = " << model.degree << ";\n\n"
      << "// g, h (nT) and their yearly changes (nT/year) for n = 1..kDegree, m = 0..n.\n"
      << "inline constexpr double kTerms[][4] = {\n";
  for (const Term& t : model.terms) {
    out << "    {" << number(t.g) << ", " << number(t.h) << ", " << number(t.gRate) << ", "
        << number(t.hRate) << "},  // n " << t.degree << ", m " << t.order << "\n";
  }
  out << "};\n\n}  // namespace vx::magnetic_model_data\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_magnetic_model COEFFICIENTS OUTPUT\n";
    return 2;
  }
  const std::filesystem::path inputPath = argv[1];
  const std::filesystem::path outputPath = argv[2];
  std::ifstream in(inputPath);
  if (!in) {
    std::cerr << inputPath.string() << ": cannot be read\n";
    return 1;
  }
  std::string text;
  try {
    text = headerText(readModel(in), inputPath.filename().string());
  } catch (const std::runtime_error& e) {
    std::cerr << inputPath.string() << " " << e.what() << "\n";
    return 1;
  }
  return vx::writeGeneratedFile(outputPath, text) ? 0 : 1;
}
