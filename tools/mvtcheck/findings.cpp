/*
 * Keeps every error and warning in the order they were added. anyError and print both read that
 * one list, so the printed report follows the order of the checks.
 */
#include "tools/mvtcheck/findings.h"

#include <algorithm>

namespace morvanta::mvtcheck {

void Findings::error(std::string where, std::string what) {
  all_.push_back({Severity::Error, std::move(where), std::move(what)});
}

void Findings::warning(std::string where, std::string what) {
  all_.push_back({Severity::Warning, std::move(where), std::move(what)});
}

bool Findings::anyError() const {
  return std::ranges::any_of(all_, [](const Finding& f) { return f.severity == Severity::Error; });
}

void Findings::print(std::ostream& out) const {
  for (const Finding& f : all_) {
    out << f.where << (f.severity == Severity::Error ? ": error: " : ": warning: ") << f.what
        << "\n";
  }
}

}  // namespace morvanta::mvtcheck
