/*
 * Reads the cells of the first sheet from the bytes of a spreadsheet workbook, a zip archive of
 * XML parts. ReadFirstSheet indexes the archive, follows the workbook's relationships to the
 * sheet's part, unpacks it and turns it into rows. Each XML part is unpacked whole and split into
 * a flat list of tokens, which the readers walk with a few state variables in place of a tree. The
 * shared strings are read before the sheet, because its cells name them by index. Damage found on
 * the way is raised as WorkbookError.
 */
#include "device/WorkbookReader.h"

#include <zlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace tessaline {
namespace {

// A record workbook is small; anything far larger is no record of ours and
// is not inflated into memory.
constexpr std::uint32_t LargestPart = 64u << 20;

// Zip numbers are read through here, so a field that runs past the end throws instead of being
// read. `size` is 1 to 4 bytes; the last byte is shifted in first, so 34 12 gives 0x1234.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int size) {
  if (at + static_cast<std::size_t>(size) > bytes.size()) throw WorkbookError("its zip directory is cut short");
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// The zip archive's parts by name, still packed.
struct ZipPart {
  // 0 for stored as is, 8 for deflate; other methods are refused when the part is unpacked.
  std::uint32_t Method = 0;
  std::uint32_t PackedSize = 0;
  std::uint32_t Size = 0;
  std::uint32_t LocalHeader = 0;
};

// Reads the central directory at the archive's end. A name that comes twice keeps its last entry.
std::map<std::string, ZipPart> ZipDirectory(std::string_view bytes) {
  // The end record sits in the last 22 bytes plus a comment of up to 64 KiB.
  constexpr std::string_view EndSignature("PK\x05\x06", 4);
  // In 100000 bytes the end record can start no earlier than 34443. The last signature found
  // counts, and one before that point is refused.
  const std::size_t from = bytes.size() > 22 + 0xFFFF ? bytes.size() - 22 - 0xFFFF : 0;
  const std::size_t end = bytes.rfind(EndSignature);
  if (end == std::string_view::npos || end < from) throw WorkbookError("it is no zip archive");
  const std::uint32_t count = LittleEndian(bytes, end + 10, 2);
  std::size_t at = LittleEndian(bytes, end + 16, 4);
  std::map<std::string, ZipPart> parts;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (LittleEndian(bytes, at, 4) != 0x02014b50) throw WorkbookError("its zip directory is damaged");
    ZipPart part;
    part.Method = LittleEndian(bytes, at + 10, 2);
    part.PackedSize = LittleEndian(bytes, at + 20, 4);
    part.Size = LittleEndian(bytes, at + 24, 4);
    const std::uint32_t nameLength = LittleEndian(bytes, at + 28, 2);
    const std::uint32_t extraLength = LittleEndian(bytes, at + 30, 2);
    const std::uint32_t commentLength = LittleEndian(bytes, at + 32, 2);
    part.LocalHeader = LittleEndian(bytes, at + 42, 4);
    if (at + 46 + nameLength > bytes.size()) throw WorkbookError("its zip directory is cut short");
    parts[std::string(bytes.substr(at + 46, nameLength))] = part;
    // The name, extra field and comment vary in length: an entry with a 15-byte name and neither
    // of the others puts the next one 61 bytes on.
    at += 46 + nameLength + extraLength + commentLength;
  }
  return parts;
}

// A part that is not there gives nullopt, for the caller to judge; one that is there but cannot be
// unpacked throws.
std::optional<std::string> Unpacked(std::string_view bytes, const std::map<std::string, ZipPart>& parts,
                                    const std::string& name) {
  const auto found = parts.find(name);
  if (found == parts.end()) return std::nullopt;
  const ZipPart& part = found->second;
  if (LittleEndian(bytes, part.LocalHeader, 4) != 0x04034b50) throw WorkbookError(name + " is damaged");
  // The local header has name and extra lengths of its own, and the extra field may differ from
  // the directory's, so the data's start is worked out from these.
  const std::size_t data = part.LocalHeader + 30 + LittleEndian(bytes, part.LocalHeader + 26, 2) +
                           LittleEndian(bytes, part.LocalHeader + 28, 2);
  if (data + part.PackedSize > bytes.size()) throw WorkbookError(name + " is cut short");
  // Judged by the declared size, before that much memory is taken for `out` below.
  if (part.Size > LargestPart) throw WorkbookError(name + " is too large for a record");
  const std::string_view packed = bytes.substr(data, part.PackedSize);
  if (part.Method == 0) return std::string(packed);
  if (part.Method != 8) throw WorkbookError(name + " is packed in a way this reader does not know");
  std::string out(part.Size, '\0');
  z_stream stream{};
  // Negative window bits mean raw deflate, as zip parts carry no zlib header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw WorkbookError("cannot unpack " + name);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // One call has to finish the job, since input and output are both complete buffers; data that
  // would outgrow the declared size does not reach Z_STREAM_END and counts as damaged.
  const int result = inflate(&stream, Z_FINISH);
  const bool whole = result == Z_STREAM_END && stream.total_out == part.Size;
  // Comes before the throw, so zlib's memory is freed on failure too.
  inflateEnd(&stream);
  if (!whole) throw WorkbookError(name + " is damaged");
  return out;
}

// One XML tag, or the text between two tags, with namespace prefixes taken
// off names.
struct XmlToken {
  enum class Kind { Open, Close, Text } What = Kind::Text;
  std::string Name;  // of a tag
  std::map<std::string, std::string> Attributes;
  // Such a tag gives one Open token and no Close, so readers must end it themselves.
  bool Empty = false;  // <tag/>
  std::string Text;
};

// Turns "r:id" into "id"; a name without a colon stays whole.
std::string LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC. Codes above 0x10FFFF must be kept out by the caller.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t semicolon = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    // An ampersand with no semicolon anywhere after it is kept as text.
    if (semicolon == std::string_view::npos) {
      out += text[at];
      continue;
    }
    const std::string_view entity = text.substr(at + 1, semicolon - at - 1);
    if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "amp") out += '&';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      // 65 in decimal and x41 in hex both give A. What std::stoul throws here is turned into a
      // WorkbookError by ReadFirstSheet.
      const unsigned long code = std::stoul(std::string(entity.substr(hex ? 2 : 1)), nullptr, hex ? 16 : 10);
      if (code > 0x10FFFF) throw WorkbookError("a character reference is out of range");
      AppendUtf8(out, code);
    } else {
      throw WorkbookError("an unknown XML entity");
    }
    at = semicolon;
  }
  return out;
}

std::vector<XmlToken> Tokens(const std::string& xml) {
  std::vector<XmlToken> tokens;
  std::size_t at = 0;
  while (at < xml.size()) {
    const std::size_t open = xml.find('<', at);
    if (open != at) {
      const std::size_t end = open == std::string::npos ? xml.size() : open;
      // Blank space between tags comes out as text as well; the readers pass over what is outside
      // the elements they want.
      tokens.push_back({XmlToken::Kind::Text, {}, {}, false, Unescaped(std::string_view(xml).substr(at, end - at))});
      if (open == std::string::npos) break;
    }
    if (xml.compare(open, 4, "<!--") == 0) {
      const std::size_t close = xml.find("-->", open);
      if (close == std::string::npos) throw WorkbookError("a comment is not closed");
      at = close + 3;
      continue;
    }
    if (xml.compare(open, 9, "<![CDATA[") == 0) {
      const std::size_t close = xml.find("]]>", open);
      if (close == std::string::npos) throw WorkbookError("a CDATA section is not closed");
      // Taken as it stands: entities have no meaning inside CDATA.
      tokens.push_back({XmlToken::Kind::Text, {}, {}, false, xml.substr(open + 9, close - open - 9)});
      at = close + 3;
      continue;
    }
    // Attribute values may hold '>' only escaped in what spreadsheets write.
    const std::size_t close = xml.find('>', open);
    if (close == std::string::npos) throw WorkbookError("a tag is not closed");
    at = close + 1;
    std::string_view tag = std::string_view(xml).substr(open + 1, close - open - 1);
    if (tag.starts_with('?') || tag.starts_with('!')) continue;
    XmlToken token;
    token.What = XmlToken::Kind::Open;
    if (tag.starts_with('/')) {
      token.What = XmlToken::Kind::Close;
      tag.remove_prefix(1);
    }
    // Taken off before the name and attributes are split, so the slash does not end up in the
    // tag's name.
    if (tag.ends_with('/')) {
      token.Empty = true;
      tag.remove_suffix(1);
    }
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = 0;
    while (i < tag.size() && !space(tag[i])) ++i;
    token.Name = LocalName(tag.substr(0, i));
    while (i < tag.size()) {
      while (i < tag.size() && space(tag[i])) ++i;
      const std::size_t equals = tag.find('=', i);
      if (equals == std::string_view::npos) break;
      std::string name = LocalName(tag.substr(i, equals - i));
      while (!name.empty() && space(name.back())) name.pop_back();
      std::size_t quote = equals + 1;
      while (quote < tag.size() && space(tag[quote])) ++quote;
      if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\''))
        throw WorkbookError("an attribute is not quoted");
      // Looks for the same kind of quote, so an apostrophe can stand inside double quotes.
      const std::size_t valueEnd = tag.find(tag[quote], quote + 1);
      if (valueEnd == std::string_view::npos) throw WorkbookError("an attribute is not closed");
      token.Attributes[name] = Unescaped(tag.substr(quote + 1, valueEnd - quote - 1));
      i = valueEnd + 1;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// Spreadsheets write a character XML cannot hold as "_xHHHH_".
std::string WithoutSpreadsheetEscapes(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_' &&
        text.substr(at + 2, 4).find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
      AppendUtf8(out, std::stoul(text.substr(at + 2, 4), nullptr, 16));
      // Six here and one from the loop pass the seven characters. "_x005F_x000D_" therefore gives
      // "_x000D_": the underscore made from the first escape does not start a second one.
      at += 6;
    } else {
      out += text[at];
    }
  }
  return out;
}

std::vector<std::string> SharedStrings(const std::string& xml) {
  std::vector<std::string> strings;
  int phonetic = 0;  // inside <rPh>, a reading aid that is no part of the text
  bool inText = false;
  for (const XmlToken& token : Tokens(xml)) {
    if (token.What == XmlToken::Kind::Text) {
      if (inText && phonetic == 0 && !strings.empty()) strings.back() += token.Text;
      continue;
    }
    const bool open = token.What == XmlToken::Kind::Open;
    // One entry for each si element, even an empty one, or the indexes in the cells would point at
    // the wrong text.
    if (token.Name == "si" && open) strings.emplace_back();
    if (token.Name == "rPh" && !token.Empty) phonetic += open ? 1 : -1;
    if (token.Name == "t") inText = open && !token.Empty;
  }
  for (std::string& text : strings) text = WithoutSpreadsheetEscapes(text);
  return strings;
}

// "AB12" -> 27.
std::size_t ColumnOf(const std::string& reference) {
  std::size_t column = 0;
  std::size_t letters = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    // For AB, A makes 1, B makes 1 * 26 + 2 = 28, and less one is 27. Three letters at most keep
    // the column below 18278, which also bounds how far SheetRows widens a row.
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    if (++letters > 3) throw WorkbookError("a cell reference is out of range");
  }
  if (letters == 0) throw WorkbookError("a cell has no column");
  return column - 1;
}

std::vector<std::vector<SheetCell>> SheetRows(const std::string& xml, const std::vector<std::string>& shared) {
  std::vector<std::vector<SheetCell>> rows;
  constexpr std::size_t NoCell = static_cast<std::size_t>(-1);
  std::size_t cell = NoCell;  // the column of the cell being read
  std::string type;
  std::string value;
  std::string inlineText;
  std::string inside;  // "v", "t" or "" (a formula's text is no value)
  for (const XmlToken& token : Tokens(xml)) {
    if (token.What == XmlToken::Kind::Text) {
      if (inside == "v") value += token.Text;
      if (inside == "t") inlineText += token.Text;
      continue;
    }
    const bool open = token.What == XmlToken::Kind::Open;
    if (token.Name == "row" && open) rows.emplace_back();
    if (token.Name == "v" || token.Name == "t") inside = open && !token.Empty ? token.Name : "";
    if (token.Name != "c" || rows.empty()) continue;
    if (open) {
      const auto reference = token.Attributes.find("r");
      // A cell without a reference follows the last one in its row.
      cell = reference != token.Attributes.end() ? ColumnOf(reference->second) : rows.back().size();
      const auto typed = token.Attributes.find("t");
      type = typed != token.Attributes.end() ? typed->second : "n";
      value.clear();
      inlineText.clear();
    }
    // A cell is stored at its closing tag, or at once when it is empty; a closing tag with no cell
    // begun is passed over.
    if (cell == NoCell || (open && !token.Empty)) continue;
    SheetCell read;
    if (type == "s") {
      std::size_t index = 0;
      try {
        index = std::stoul(value);
      } catch (const std::exception&) {
        // Caught here, as ReadFirstSheet would take it for a bad character reference.
        throw WorkbookError("a cell names no shared string");
      }
      if (index >= shared.size()) throw WorkbookError("a cell names no shared string");
      read.Text = shared[index];
    } else if (type == "inlineStr") {
      read.Text = WithoutSpreadsheetEscapes(inlineText);
    } else {
      read.Number = type == "n" && !value.empty();
      read.Text = value;
    }
    auto& row = rows.back();
    // Cells left out of the file become default ones: column 3 in a row of one cell widens it to
    // four.
    if (cell >= row.size()) row.resize(cell + 1);
    row[cell] = std::move(read);
    cell = NoCell;
  }
  return rows;
}

// The first sheet's part, as the workbook and its relationships name it.
std::string FirstSheetName(std::string_view bytes, const std::map<std::string, ZipPart>& parts) {
  const auto workbook = Unpacked(bytes, parts, "xl/workbook.xml");
  const auto relations = Unpacked(bytes, parts, "xl/_rels/workbook.xml.rels");
  if (!workbook || !relations) throw WorkbookError("it is no workbook");
  std::string id;
  for (const XmlToken& token : Tokens(*workbook)) {
    if (token.What == XmlToken::Kind::Open && token.Name == "sheet") {
      // This is r:id with its prefix off; sheetId is another attribute.
      const auto found = token.Attributes.find("id");
      if (found != token.Attributes.end()) id = found->second;
      break;
    }
  }
  for (const XmlToken& token : Tokens(*relations)) {
    if (token.What != XmlToken::Kind::Open || token.Name != "Relationship") continue;
    const auto found = token.Attributes.find("Id");
    const auto target = token.Attributes.find("Target");
    if (found == token.Attributes.end() || found->second != id || target == token.Attributes.end()) continue;
    // "worksheets/sheet1.xml" is relative to xl and gets it in front; "/xl/worksheets/sheet1.xml"
    // counts from the archive's root and loses only its slash, as zip names have none.
    return target->second.starts_with('/') ? target->second.substr(1) : "xl/" + target->second;
  }
  throw WorkbookError("it has no sheet");
}

}  // namespace

std::vector<std::vector<SheetCell>> ReadFirstSheet(const std::string& workbookBytes) {
  try {
    const auto parts = ZipDirectory(workbookBytes);
    const std::string sheetName = FirstSheetName(workbookBytes, parts);
    const auto sheet = Unpacked(workbookBytes, parts, sheetName);
    if (!sheet) throw WorkbookError("its first sheet is missing");
    const auto shared = Unpacked(workbookBytes, parts, "xl/sharedStrings.xml");
    // A workbook may have no shared strings; a cell that still names one is then refused.
    return SheetRows(*sheet, shared ? SharedStrings(*shared) : std::vector<std::string>());
  } catch (const std::logic_error&) {  // std::stoul on a character reference that is no number
    throw WorkbookError("a character reference is no number");
  }
}

}  // namespace tessaline
