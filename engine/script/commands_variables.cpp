// Integer arithmetic, ranges and random numbers.

#include <algorithm>
#include <cstdint>

#include "engine/saves/system_save.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

using Int = std::int32_t;

// Two's complement arithmetic that wraps, as the games' compiled code did.
Int wrapAdd(Int a, Int b) {
  // Adding in unsigned arithmetic avoids signed overflow: INT_MAX + 1 gives INT_MIN.
  return Int(std::uint32_t(a) + std::uint32_t(b));
}
Int wrapSub(Int a, Int b) {
  return Int(std::uint32_t(a) - std::uint32_t(b));
}
Int wrapMul(Int a, Int b) {
  return Int(std::uint32_t(a) * std::uint32_t(b));
}
// Division by zero leaves the variable alone; INT_MIN / -1 wraps to INT_MIN.
Int safeDiv(Int a, Int b) {
  return b == 0 ? a : (b == -1 ? wrapSub(0, a) : a / b);
}
Int safeMod(Int a, Int b) {
  // Any value modulo -1 is 0, so that case skips the division, which would overflow for INT_MIN.
  return b == 0 ? a : (b == -1 ? 0 : a % b);
}

void persistIfNeeded(Engine& engine, Int index) {
  const int first = engine.vars.firstPersistentInt;
  if (first >= 1 && index >= first) persistIntVar(engine, index);
}

template <Int (*Op)(Int, Int)>
void arithmetic(CommandCall& call) {
  // The variable operand comes first, then the value. The result replaces the variable and is
  // persisted when it lies in the persistent range.
  const Int index = call.in.varIndex();
  const Int value = call.in.value();
  Variables& vars = call.engine.vars;
  vars.setInt(index, Op(vars.intAt(index), value));
  persistIfNeeded(call.engine, index);
}

// Assignment ignores the old value.
Int assign(Int, Int value) {
  return value;
}

void fillVars(CommandCall& call) {
  Int first = call.in.value();
  Int last = call.in.value();
  const Int value = call.in.value();
  first = std::max(first, 0);
  last = std::min(last, kIntVarCount - 1);
  Variables& vars = call.engine.vars;
  for (Int i = first; i <= last; ++i) vars.setInt(i, value);
  // As with strings, a range reaching the persistent start writes all integer variables out.
  if (last >= vars.firstPersistentInt) persistAllIntVars(call.engine);
}

void random(CommandCall& call) {
  const Int max = call.in.value();
  Engine& engine = call.engine;
  const double r = engine.random.next(engine.crt);
  // The draw is scaled by 100000000 and reduced modulo max + 1: max 5 gives a result from 0 to 5.
  const std::uint32_t n = std::uint32_t(r * 100000000.0);
  const std::uint32_t modulus = std::uint32_t(max) + 1u;
  // max = -1 gives a modulus of 0; the draw then comes back whole rather than stopping.
  engine.vars.setInt(0, Int(modulus == 0 ? n : n % modulus));
}

void getVarAt(CommandCall& call) {
  Variables& vars = call.engine.vars;
  // Reads the variable at a computed index into variable 0.
  vars.setInt(0, vars.intAt(call.in.value()));
}

}  // namespace

void bindVariableCommands(CommandTable& table) {
  // Commands 10 to 15 each use one instance of the template: assign, add, subtract, multiply,
  // divide and remainder.
  table[10] = &arithmetic<assign>;
  table[11] = &arithmetic<wrapAdd>;
  table[12] = &arithmetic<wrapSub>;
  table[13] = &arithmetic<wrapMul>;
  table[14] = &arithmetic<safeDiv>;
  table[15] = &arithmetic<safeMod>;
  table[59] = &fillVars;
  table[60] = &random;
  table[72] = &getVarAt;
}

}  // namespace morvanta
