/*
 * Reads records from JSON and writes them back, driven by the calls a record's Visit makes.
 * Reading checks the limits, parses the whole text into a DOM, then moves a stack of levels
 * through it: each successful Enter pushes a node, fields are looked up in the top one, and Leave
 * pops it. The first shape error outside an optional field clears ok, after which fields, values
 * and Enter calls do nothing, so Error keeps the earliest cause. Writing mirrors this with a stack
 * of pointers to the open containers, and Text dumps the tree from its root.
 */
#include "engine/platform/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Dom = nlohmann::json;            // reading: members looked up by name
using OrderedDom = nlohmann::ordered_json;  // writing: members kept in Visit order

// Rejects, before parsing, what the parser should never be asked to build: oversized documents and
// deep nesting (the DOM and anything walking it would need memory or stack in proportion).
bool CheckLimits(std::string_view text, std::string& error) {
  if (text.size() > JsonReader::kMaxBytes) {
    error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
            std::to_string(JsonReader::kMaxBytes);
    return false;
  }
  // Only nesting is tracked here; whether brackets match is left to the parser.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings must not count. The escaped flag lasts one character, so in "a\\"
    // the second backslash clears it and the quote after it closes the string, while in "a\"[" the
    // quote is skipped and the bracket is still text.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // The increment comes before the test, so 256 open containers pass and the 257th is refused.
      if (++depth > JsonReader::kMaxDepth) {
        error = "nesting deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string ParseMessage(const char* what) {
  // nlohmann prefixes "[json.exception.parse_error.101] "; the rest reads well on its own.
  std::string s = what;
  if (!s.empty() && s[0] == '[') {
    size_t end = s.find("] ");
    if (end != std::string::npos) s.erase(0, end + 2);
  }
  return s;
}

const char* Found(const Dom& v) { return v.type_name(); }

}  // namespace

// ---- reading -------------------------------------------------------------------------------------

struct JsonReader::Impl {
  // One level per entered object, list or element; names point at the caller's text, which lives
  // while the level is open.
  struct Level {
    // Points into doc, which is not changed after parsing, so it stays valid for the reader's
    // life.
    const Dom* node;
    std::string_view name;  // empty for list elements
    // Used only when name is empty, to print the element's place in its list.
    size_t index;
  };
  Dom doc;
  std::vector<Level> stack;
  bool ok = true;
  std::string error;
  bool optional = false;  // reading an Optional field
  std::vector<std::string> skipped;

  const Dom& Top() const { return *stack.back().node; }

  // Returns null both for a missing member and when the current level is not an object; callers
  // treat either as nothing to read and keep the current value.
  const Dom* Member(std::string_view name) const {
    const Dom& top = Top();
    if (!top.is_object()) return nullptr;
    auto it = top.find(name);
    return it == top.end() ? nullptr : &*it;
  }

  // Builds paths such as items[2].count: names are joined by dots, while an index attaches
  // directly to what precedes it.
  static void AppendStep(std::string& s, const Level& l) {
    if (!l.name.empty()) {
      if (!s.empty()) s += '.';
      s.append(l.name);
    } else {
      s += '[';
      s += std::to_string(l.index);
      s += ']';
    }
  }

  // Records the first shape error, at the member `name` of the current level (or at the level itself
  // when name is empty).
  void Fail(std::string_view name, const char* expected, const Dom& found) {
    if (!ok) return;
    std::string where;
    // Level 0 is the root and has no name or meaningful index, so the path starts at level 1. An
    // error at the root itself leaves the path empty and is reported as "top level".
    for (size_t i = 1; i < stack.size(); ++i) AppendStep(where, stack[i]);
    if (!name.empty()) AppendStep(where, Level{nullptr, name, 0});
    std::string message =
        (where.empty() ? std::string("top level") : where) + ": expected " + expected + ", found " + Found(found);
    // An optional field's error is listed without clearing ok, so the fields after it are still
    // read.
    if (optional) {
      skipped.push_back(std::move(message));
      return;
    }
    ok = false;
    error = std::move(message);
  }
  void FailElement(size_t index, const char* expected, const Dom& found) {
    // The rejected element was never entered, so it is pushed just long enough for Fail to include
    // its index in the path, then popped to leave the stack as it was.
    stack.push_back(Level{&found, {}, index});
    Fail({}, expected, found);
    stack.pop_back();
  }

  // These return nullptr when the value was taken (or was null), else what was expected.
  template <class I>
  static const char* ReadInt(const Dom& v, I& out) {
    const char* expected = sizeof(I) == 4 ? "a 32-bit integer" : "a 64-bit integer";
    if (v.is_null()) return nullptr;
    // This test must come before is_number_integer, which is true for unsigned values too. The
    // parser stores non-negative integers as unsigned, and reading one above the int64_t maximum
    // as signed would turn it negative.
    if (v.is_number_unsigned()) {
      uint64_t x = v.get<uint64_t>();
      if (x > static_cast<uint64_t>(std::numeric_limits<I>::max())) return expected;
      out = static_cast<I>(x);
      return nullptr;
    }
    if (v.is_number_integer()) {
      int64_t x = v.get<int64_t>();
      if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max()) return expected;
      out = static_cast<I>(x);
      return nullptr;
    }
    if (v.is_number_float()) {
      // 1e3 and 2.0 are whole numbers; accept them when they fit.
      double x = v.get<double>();
      // The upper bound is written as minus the minimum because that is a power of two and exact
      // in a double, whereas the int64_t maximum would round up to 2^63. For int the bound is
      // 2147483648, excluded, so 2147483647.0 passes. Checking before the cast matters: converting
      // an out-of-range double to an integer is undefined.
      if (!std::isfinite(x) || x != std::trunc(x) || x < static_cast<double>(std::numeric_limits<I>::min()) ||
          x >= -static_cast<double>(std::numeric_limits<I>::min()))
        return expected;
      out = static_cast<I>(x);
      return nullptr;
    }
    return expected;
  }

  template <class F>
  static const char* ReadReal(const Dom& v, F& out) {
    if (v.is_null()) return nullptr;
    // Integers are accepted as well, so 3 reads into a float as 3.
    if (!v.is_number()) return "a number";
    out = static_cast<F>(v.get<double>());
    return nullptr;
  }

  static const char* ReadString(const Dom& v, std::string& out) {
    // Null clears the string, unlike the other readers, which leave the target untouched on null.
    if (v.is_null()) out.clear();
    else if (v.is_string()) out = v.get_ref<const std::string&>();
    else return "a string";
    return nullptr;
  }

  static const char* ReadBool(const Dom& v, bool& out) {
    if (v.is_null()) return nullptr;
    if (!v.is_boolean()) return "true or false";
    out = v.get<bool>();
    return nullptr;
  }

  // Shared body of the Field overloads: read is one of the Read functions above, and a non-null
  // result from it is the expected type, which Fail combines with the field's name.
  template <class T, class Read>
  void ReadField(std::string_view name, T& value, Read read) {
    if (!ok) return;
    const Dom* v = Member(name);
    if (!v) return;
    if (const char* expected = read(*v, value)) Fail(name, expected, *v);
  }

  // Like ReadField, but reads the current level itself. EnterElement has already pushed the
  // element, so an empty name gives a path that ends in its index.
  template <class T, class Read>
  void ReadValue(T& value, Read read) {
    if (!ok) return;
    if (const char* expected = read(Top(), value)) Fail({}, expected, Top());
  }
};

JsonReader::JsonReader(std::string_view text) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  // On this and the parse failures below the stack stays empty. Top must not be called then, which
  // is why every reading step tests ok first.
  if (!CheckLimits(text, m.error)) {
    m.ok = false;
    return;
  }
  try {
    m.doc = Dom::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    m.ok = false;
    m.error = ParseMessage(e.what());
    return;
  } catch (...) {
    m.ok = false;
    m.error = "unreadable JSON";
    return;
  }
  // The root level goes in before the type check because Fail and later lookups expect it. A text
  // such as [1] then fails with "top level: expected an object, found array".
  m.stack.push_back(Impl::Level{&m.doc, {}, 0});
  if (!m.doc.is_object()) m.Fail({}, "an object", m.doc);
}

JsonReader::~JsonReader() = default;

bool JsonReader::Ok() const { return impl_->ok; }
const std::string& JsonReader::Error() const { return impl_->error; }
const std::vector<std::string>& JsonReader::Skipped() const { return impl_->skipped; }

// Hands back the old setting so that Optional can restore it, which keeps nested uses correct.
bool JsonReader::SetOptional(bool optional) { return std::exchange(impl_->optional, optional); }

void JsonReader::Field(std::string_view name, std::string& value) { impl_->ReadField(name, value, Impl::ReadString); }
void JsonReader::Field(std::string_view name, int& value) { impl_->ReadField(name, value, Impl::ReadInt<int>); }
void JsonReader::Field(std::string_view name, int64_t& value) { impl_->ReadField(name, value, Impl::ReadInt<int64_t>); }
void JsonReader::Field(std::string_view name, float& value) { impl_->ReadField(name, value, Impl::ReadReal<float>); }
void JsonReader::Field(std::string_view name, double& value) { impl_->ReadField(name, value, Impl::ReadReal<double>); }
void JsonReader::Field(std::string_view name, bool& value) { impl_->ReadField(name, value, Impl::ReadBool); }

bool JsonReader::EnterArray(std::string_view name, size_t& count) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  const Dom* v = m.Member(name);
  if (!v) return false;
  // A null list is entered with count 0, so List empties the vector and calls Leave as usual. A
  // missing member returns false instead and the vector keeps its contents.
  if (v->is_null()) {
    count = 0;
  } else if (!v->is_array()) {
    m.Fail(name, "a list", *v);
    return false;
  } else {
    count = v->size();
  }
  m.stack.push_back(Impl::Level{v, name, 0});
  return true;
}

bool JsonReader::EnterObject(std::string_view name) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  const Dom* v = m.Member(name);
  // Null is treated like a missing member: nothing is pushed, and the record keeps its values.
  if (!v || v->is_null()) return false;
  if (!v->is_object()) {
    m.Fail(name, "an object", *v);
    return false;
  }
  m.stack.push_back(Impl::Level{v, name, 0});
  return true;
}

bool JsonReader::EnterElement(size_t index, bool wantObject) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  const Dom& array = m.Top();
  if (!array.is_array() || index >= array.size()) return false;
  const Dom& v = array[index];
  if (v.is_null()) return false;  // the default-constructed element stays
  // Only records are checked here; for plain values the type is checked by the Value call that
  // follows, once the element is on the stack.
  if (wantObject && !v.is_object()) {
    m.FailElement(index, "an object", v);
    return false;
  }
  m.stack.push_back(Impl::Level{&v, {}, index});
  return true;
}

void JsonReader::Leave() {
  // The root level is never popped, so Top stays usable after an extra Leave.
  if (impl_->stack.size() > 1) impl_->stack.pop_back();
}

void JsonReader::Value(std::string& value) { impl_->ReadValue(value, Impl::ReadString); }
void JsonReader::Value(int& value) { impl_->ReadValue(value, Impl::ReadInt<int>); }
void JsonReader::Value(int64_t& value) { impl_->ReadValue(value, Impl::ReadInt<int64_t>); }
void JsonReader::Value(float& value) { impl_->ReadValue(value, Impl::ReadReal<float>); }
void JsonReader::Value(double& value) { impl_->ReadValue(value, Impl::ReadReal<double>); }

// ---- writing -------------------------------------------------------------------------------------

struct JsonWriter::Impl {
  OrderedDom root = OrderedDom::object();
  // Containers being filled. Only the innermost one grows while it is open, so pointers to the outer
  // ones stay valid.
  std::vector<OrderedDom*> stack{&root};

  OrderedDom& Top() { return *stack.back(); }
  // Writing a name twice in the same object replaces the earlier value.
  void Set(std::string_view name, OrderedDom value) { Top()[std::string(name)] = std::move(value); }
  void Push(OrderedDom value) { Top().push_back(std::move(value)); }

  // JSON has no form for infinity or NaN, so they become null, which the reader takes as "keep the
  // current number".
  static OrderedDom Real(double x) { return std::isfinite(x) ? OrderedDom(x) : OrderedDom(nullptr); }
  // A float goes out as its shortest decimal form (0.1f as 0.1, not 0.10000000149011612).
  static OrderedDom Real(float x) {
    if (!std::isfinite(x)) return nullptr;
    char buf[32];
    // One byte is held back for the terminator that strtod needs, since to_chars writes none. For
    // 0.1f the buffer holds 0.1, and the double parsed from it prints as 0.1 again.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, x);
    *r.ptr = '\0';
    return OrderedDom(std::strtod(buf, nullptr));
  }
};

JsonWriter::JsonWriter() : impl_(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::Field(std::string_view name, const std::string& value) { impl_->Set(name, value); }
void JsonWriter::Field(std::string_view name, int value) { impl_->Set(name, value); }
void JsonWriter::Field(std::string_view name, int64_t value) { impl_->Set(name, value); }
void JsonWriter::Field(std::string_view name, float value) { impl_->Set(name, Impl::Real(value)); }
void JsonWriter::Field(std::string_view name, double value) { impl_->Set(name, Impl::Real(value)); }
void JsonWriter::Field(std::string_view name, bool value) { impl_->Set(name, value); }

void JsonWriter::BeginArray(std::string_view name) {
  // The child is attached to its parent before it is filled, so End has nothing to copy and an
  // empty list still appears as [].
  OrderedDom& child = impl_->Top()[std::string(name)];
  child = OrderedDom::array();
  impl_->stack.push_back(&child);
}

void JsonWriter::BeginObject(std::string_view name) {
  OrderedDom& child = impl_->Top()[std::string(name)];
  child = OrderedDom::object();
  impl_->stack.push_back(&child);
}

void JsonWriter::BeginElementObject() {
  impl_->Push(OrderedDom::object());
  // The pointer is taken after the push, since growing the array may move its elements. The next
  // element is pushed only after End has dropped this pointer.
  impl_->stack.push_back(&impl_->Top().back());
}

void JsonWriter::End() {
  // The root object stays on the stack whatever the number of End calls.
  if (impl_->stack.size() > 1) impl_->stack.pop_back();
}

void JsonWriter::Value(const std::string& value) { impl_->Push(value); }
void JsonWriter::Value(int value) { impl_->Push(value); }
void JsonWriter::Value(int64_t value) { impl_->Push(value); }
void JsonWriter::Value(float value) { impl_->Push(Impl::Real(value)); }
void JsonWriter::Value(double value) { impl_->Push(Impl::Real(value)); }

std::string JsonWriter::Text() const {
  // Invalid UTF-8 in a text field becomes U+FFFD rather than an unreadable document.
  return impl_->root.dump(-1, ' ', false, OrderedDom::error_handler_t::replace);
}

bool JsonWithinLimits(std::string_view text, std::string* error) {
  // CheckLimits needs a string to write to, while the caller may pass null for error.
  std::string reason;
  if (CheckLimits(text, reason)) return true;
  if (error) *error = std::move(reason);
  return false;
}

bool IsValidJson(std::string_view text) {
  std::string error;
  if (!CheckLimits(text, error)) return false;
  try {
    // Checks the grammar without building a DOM, and takes any value at the top, so 3 is valid
    // here though JsonReader would refuse it.
    return Dom::accept(text.begin(), text.end());
  } catch (...) {
    return false;
  }
}

}  // namespace eng
