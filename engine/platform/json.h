#pragma once
// The engine's JSON serialiser for plain records. A record names its fields once, in one member
// template that serves both directions:
//
//   struct GiftData {
//     std::string kind;
//     int count = 0;
//     std::vector<Item> items;
//     Info info;
//     template <class V> void Visit(V& v) {
//       v.Field("kind", kind); v.Field("count", count); v.List("items", items); v.Object("info", info);
//     }
//   };
//
// Field takes std::string, int, int64_t, float, double or bool; List a std::vector of those or of
// records (not std::vector<bool>); Object a nested record.
//
// A field a record can do without is read with Optional instead of Field (written the same way):
// when its value is of the wrong type or out of range it keeps its current value, reading goes on,
// and the reader lists it in Skipped().
//
// Writing (ToJson): compact JSON, keys in Visit order. Non-finite numbers are written as null.
// Reading (FromJson): the top level must be an object. A missing field keeps its current value; a
// field of the wrong type is a shape error; null reads as an empty string or an empty list and leaves
// numbers, booleans and records as they are. Integers must be whole and in range. Reading never
// throws: invalid JSON, documents over kMaxBytes, nesting deeper than kMaxDepth and shape errors
// all return false with a message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class JsonReader;
class JsonWriter;

template <class T>
concept JsonRecord = requires(T& rec, JsonWriter& w) { rec.Visit(w); };

class JsonReader {
 public:
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr int kMaxDepth = 256;

  // Parses the whole text at once; Ok() tells whether it was valid JSON with an object at the top.
  explicit JsonReader(std::string_view text);
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  // False after invalid JSON or the first shape error; Error() then says what and where.
  bool Ok() const;
  const std::string& Error() const;

  void Field(std::string_view name, std::string& value);
  void Field(std::string_view name, int& value);
  void Field(std::string_view name, int64_t& value);
  void Field(std::string_view name, float& value);
  void Field(std::string_view name, double& value);
  void Field(std::string_view name, bool& value);

  template <class T>
  void Optional(std::string_view name, T& value) {
    const bool outer = SetOptional(true);
    Field(name, value);
    SetOptional(outer);
  }
  // The optional fields that kept their value, each as "path: expected ..., found ...".
  const std::vector<std::string>& Skipped() const;

  template <class T>
  void List(std::string_view name, std::vector<T>& items) {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> is not supported; use std::vector<int>");
    size_t n = 0;
    if (!EnterArray(name, n)) return;
    items.clear();
    items.resize(n);
    for (size_t i = 0; i < n && Ok(); ++i) {
      if (!EnterElement(i, JsonRecord<T>)) continue;
      if constexpr (JsonRecord<T>) items[i].Visit(*this);
      else Value(items[i]);
      Leave();
    }
    Leave();
  }

  template <class T>
  void Object(std::string_view name, T& rec) {
    if (!EnterObject(name)) return;
    rec.Visit(*this);
    Leave();
  }

  // Reads the top-level object into rec.
  template <class T>
  void Root(T& rec) {
    if (Ok()) rec.Visit(*this);
  }

 private:
  // Each Enter that returns true pushes one level that Leave pops. They return false, without
  // pushing, for a missing or null member (no error) and for a wrong type (shape error).
  bool EnterArray(std::string_view name, size_t& count);
  bool EnterObject(std::string_view name);
  bool EnterElement(size_t index, bool wantObject);
  void Leave();
  // While set, a shape error of a field is listed in Skipped() instead of failing; returns the
  // previous setting.
  bool SetOptional(bool optional);
  // The element entered last.
  void Value(std::string& value);
  void Value(int& value);
  void Value(int64_t& value);
  void Value(float& value);
  void Value(double& value);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

class JsonWriter {
 public:
  JsonWriter();
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Field(std::string_view name, const std::string& value);
  void Field(std::string_view name, int value);
  void Field(std::string_view name, int64_t value);
  void Field(std::string_view name, float value);
  void Field(std::string_view name, double value);
  void Field(std::string_view name, bool value);
  template <class T>
  void Optional(std::string_view name, const T& value) {
    Field(name, value);
  }

  template <class T>
  void List(std::string_view name, const std::vector<T>& items) {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> is not supported; use std::vector<int>");
    BeginArray(name);
    for (const T& item : items) {
      if constexpr (JsonRecord<T>) {
        BeginElementObject();
        // Visit is shared with the reader and so not const; writing only reads the fields.
        const_cast<T&>(item).Visit(*this);
        End();
      } else {
        Value(item);
      }
    }
    End();
  }

  template <class T>
  void Object(std::string_view name, const T& rec) {
    BeginObject(name);
    const_cast<T&>(rec).Visit(*this);
    End();
  }

  // The compact text of everything written so far.
  std::string Text() const;

 private:
  void BeginArray(std::string_view name);
  void BeginObject(std::string_view name);
  void BeginElementObject();
  void End();
  void Value(const std::string& value);
  void Value(int value);
  void Value(int64_t value);
  void Value(float value);
  void Value(double value);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Fills out from text. On failure out is left unchanged, false is returned and *error (if given)
// holds the reason.
template <class T>
bool FromJson(std::string_view text, T& out, std::vector<std::string>* skipped, std::string* error);
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
  return FromJson(text, out, static_cast<std::vector<std::string>*>(nullptr), error);
}

// As FromJson, reading the record's Optional fields leniently: each one that kept its value is
// added to *skipped.
template <class T>
bool FromJson(std::string_view text, T& out, std::vector<std::string>* skipped, std::string* error) {
  JsonReader reader(text);
  T rec = out;
  reader.Root(rec);
  if (!reader.Ok()) {
    if (error) *error = reader.Error();
    return false;
  }
  if (skipped) skipped->insert(skipped->end(), reader.Skipped().begin(), reader.Skipped().end());
  out = std::move(rec);
  return true;
}

template <class T>
std::string ToJson(const T& rec) {
  JsonWriter writer;
  const_cast<T&>(rec).Visit(writer);
  return writer.Text();
}

// Any JSON value at the top level, within the reader's size and depth limits.
bool IsValidJson(std::string_view text);

// The reader's size and depth limits alone, for code that parses JSON some other way (a JSON text
// stored inside a value, an asset read into a DOM): false with the reason in *error when over them.
// Nesting is counted outside strings, so this is cheap and needs no stack.
bool JsonWithinLimits(std::string_view text, std::string* error = nullptr);

}  // namespace eng
