/*
 * Turns the text of a scenario description into a Scenario: ParseScenario splits it into lines,
 * Words cuts each line into words, and ParseLine dispatches on the first word and appends to the
 * Scenario; whole-file checks follow the last line. Any helper reports a mistake by throwing a
 * Failure, which ParseScenario catches once and prefixes with the file name and line number, so
 * parsing stops at the first mistake. Lines are order-dependent: a chit must be defined before a
 * unit line names it, and each unit is checked for overlap only against units already placed.
 * LoadScenarioFile reads a file and passes its base name on for messages.
 */
#include "description.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {
namespace {

// The keyword for each chit type; UnitTypeName reads it in reverse, and the unknown-type message
// lists the names in this order.
constexpr std::pair<const char*, UnitType> kTypeNames[] = {
    {"hq", UnitType::kHq},           {"rifle", UnitType::kRifle},         {"mg", UnitType::kMachineGun},
    {"mortar", UnitType::kMortar},   {"antitank", UnitType::kAntiTank},   {"recon", UnitType::kRecon},
    {"tank", UnitType::kTank},       {"mech", UnitType::kMechanised},     {"engineer", UnitType::kEngineer},
    {"sniper", UnitType::kSniper},   {"artillery", UnitType::kArtillery}, {"atgun", UnitType::kAtGun},
    {"bunker", UnitType::kBunker},
};

// Carries only the message; the file and line are added by ParseScenario's catch.
struct Failure {
  std::string message;
};

// Splits a line into words; a double-quoted text is one word (without its
// quotes). A '#' outside quotes starts a comment.
std::vector<std::string> Words(const std::string& line) {
  // A quoted text becomes one word with a leading '"', so later code can tell a text from a bare
  // word: title "Kessel Bridge" gives the words title and "Kessel Bridge with its marker; a '#'
  // inside quotes is skipped by the find and starts no comment.
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw Failure{"a text in quotes has no closing quote"};
      // An empty pair of quotes yields the one-character word of just the marker, which TextWord
      // then rejects as empty.
      words.push_back("\"" + line.substr(i + 1, end - i - 1));  // leading quote marks a text
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// The whole word must parse, so "12x" fails; a minus sign parses and is then caught by the range
// check, and a value too large for strtol is clamped and also falls outside the range.
int Number(const std::string& word, const char* what, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || word[0] == '"')
    throw Failure{std::string(what) + " must be a whole number, not '" + word + "'"};
  if (v < low || v > high)
    throw Failure{std::string(what) + " " + word + " is outside " + std::to_string(low) + ".." + std::to_string(high)};
  return static_cast<int>(v);
}

Point PointWord(const std::string& word) {
  // Splits at the first comma: "10,20" gives (10, 20), while "10,20,30" fails because "20,30" does
  // not parse as y; x lies in 0..799 and y in 0..565.
  const size_t comma = word.find(',');
  if (comma == std::string::npos || word[0] == '"')
    throw Failure{"expected a point x,y, not '" + word + "'"};
  return Point{static_cast<double>(Number(word.substr(0, comma), "x", 0, 799)),
               static_cast<double>(Number(word.substr(comma + 1), "y", 0, 565))};
}

std::string TextWord(const std::vector<std::string>& w, size_t i, const char* what, size_t maxLength) {
  // Accepts only a text word; the marker is stripped, and the text must be 1 to maxLength
  // printable ASCII characters, codes 32 to 126.
  if (i >= w.size() || w[i].empty() || w[i][0] != '"') throw Failure{std::string(what) + " must be a text in quotes"};
  std::string text = w[i].substr(1);
  if (text.empty() || text.size() > maxLength)
    throw Failure{std::string(what) + " must have 1 to " + std::to_string(maxLength) + " characters"};
  for (unsigned char c : text)
    if (c < 32 || c > 126) throw Failure{std::string(what) + " may hold only printable characters"};
  return text;
}

// Points from word `first` on, stopping at an optional "width N" / "houses N".
std::vector<Point> Points(const std::vector<std::string>& w, size_t first, size_t stop) {
  std::vector<Point> points;
  for (size_t i = first; i < stop; ++i) points.push_back(PointWord(w[i]));
  return points;
}

void Expect(bool ok, const std::string& message) {
  if (!ok) throw Failure{message};
}

// The caller passes only non-empty word lists, so w[0] always exists.
void ParseLine(Scenario& s, const std::vector<std::string>& w, int lineNo) {
  const std::string& key = w[0];
  // Looks for an option keyword; if found it must be the second-last word, stop becomes its index
  // and its value is returned, otherwise stop is w.size() and fallback is returned: "road 0,0
  // 100,0 width 8" gives stop 3 and width 8, while "road 0,0 width 8 100,0" fails.
  auto option = [&](const char* name, int low, int high, int fallback, size_t& stop) {
    stop = w.size();
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == name) {
        Expect(i + 2 == w.size(), std::string("'") + name + " N' must end the line");
        stop = i;
        return Number(w[i + 1], name, low, high);
      }
    }
    return fallback;
  };
  if (key == "title") {
    Expect(w.size() == 2, "title takes one text");
    s.title = TextWord(w, 1, "the title", 21);
  } else if (key == "brief") {
    Expect(w.size() == 2, "brief takes one text");
    // Checked before the push, so the seventh brief line is the one that fails.
    Expect(s.brief.size() < 6, "at most 6 brief lines");
    s.brief.push_back(TextWord(w, 1, "a brief line", 54));
  } else if (key == "season") {
    Expect(w.size() == 2, "season takes one word");
    if (w[1] == "summer") s.season = Season::kSummer;
    else if (w[1] == "autumn") s.season = Season::kAutumn;
    else if (w[1] == "winter") s.season = Season::kWinter;
    else if (w[1] == "spring") s.season = Season::kSpring;
    else throw Failure{"season must be summer, autumn, winter or spring"};
  } else if (key == "seed") {
    Expect(w.size() == 2, "seed takes one number");
    s.seed = static_cast<unsigned>(Number(w[1], "seed", 0, 1000000));
  } else if (key == "command") {
    Expect(w.size() == 3, "command takes the radius and the bonus");
    s.commandRadius = Number(w[1], "the command radius", 1, 999);
    s.commandRangeBonus = Number(w[2], "the command bonus", 0, 999);
  } else if (key == "road" || key == "river" || key == "hedge" || key == "trench") {
    Feature f{};
    f.line = lineNo;
    size_t stop = w.size();
    // Roads default to width 12 and rivers to 24; hedges and trenches keep width 0.
    if (key == "road") f.kind = Feature::kRoad, f.width = option("width", 4, 30, 12, stop);
    if (key == "river") f.kind = Feature::kRiver, f.width = option("width", 10, 60, 24, stop);
    if (key == "hedge") f.kind = Feature::kHedge;
    if (key == "trench") f.kind = Feature::kTrench;
    f.points = Points(w, 1, stop);
    Expect(f.points.size() >= 2, key + " needs at least two points");
    s.features.push_back(f);
  } else if (key == "bridge") {
    Expect(w.size() == 2, "bridge takes one point");
    // Aggregate order is kind, points, width, houses, line.
    s.features.push_back(Feature{Feature::kBridge, {PointWord(w[1])}, 0, 0, lineNo});
  } else if (key == "woods") {
    Feature f{Feature::kWoods, Points(w, 1, w.size()), 0, 0, lineNo};
    Expect(f.points.size() >= 3, "woods needs at least three points");
    s.features.push_back(f);
  } else if (key == "village") {
    size_t stop = w.size();
    const int houses = option("houses", 1, 30, 6, stop);
    Feature f{Feature::kVillage, Points(w, 1, stop), 0, houses, lineNo};
    // The corners must be top-left then bottom-right, at least 40 apart on both axes.
    Expect(f.points.size() == 2, "village takes two corners");
    Expect(f.points[1].x - f.points[0].x >= 40 && f.points[1].y - f.points[0].y >= 40,
           "a village's second corner must lie at least 40 right of and below the first");
    s.features.push_back(f);
  } else if (key == "hill") {
    Expect(w.size() == 3, "hill takes a centre and the radii rx,ry");
    const Point c = PointWord(w[1]);
    const size_t comma = w[2].find(',');
    Expect(comma != std::string::npos, "expected the radii rx,ry, not '" + w[2] + "'");
    // The radii are stored as the second point, so a hill's points are {centre, radii}, not two
    // positions.
    const Point r{static_cast<double>(Number(w[2].substr(0, comma), "rx", 10, 400)),
                  static_cast<double>(Number(w[2].substr(comma + 1), "ry", 10, 400))};
    s.features.push_back(Feature{Feature::kHill, {c, r}, 0, 0, lineNo});
  } else if (key == "chit") {
    Expect(w.size() == 8, "chit takes: number type strength armour range anti-armour \"name\"");
    ChitType c;
    c.line = lineNo;
    c.number = Number(w[1], "the chit number", 1, 115);
    // Number allows 1..115; this narrows it to the two sides' ranges, rejecting 16..100.
    Expect((c.number >= 1 && c.number <= 15) || c.number >= 101, "a chit number is 1..15 or 101..115");
    Expect(s.Chit(c.number) == nullptr,
           "chit " + w[1] + " is defined twice (first on line " + std::to_string(s.Chit(c.number) ? s.Chit(c.number)->line : 0) + ")");
    bool known = false;
    // The loop does not stop early, but the names are distinct so at most one matches.
    for (const auto& [name, type] : kTypeNames)
      if (w[2] == name) c.type = type, known = true;
    if (!known) {
      std::string all;
      for (const auto& [name, type] : kTypeNames) all += std::string(all.empty() ? "" : ", ") + name;
      throw Failure{"unknown unit type '" + w[2] + "' (known: " + all + ")"};
    }
    // Together with the next check: chit 1 is hq and no other chit is.
    Expect(c.number != 1 || c.type == UnitType::kHq, "chit 1 is the CombatHQ: its type must be hq");
    Expect(c.number == 1 || c.type != UnitType::kHq, "only chit 1 can be of type hq");
    c.strength = Number(w[3], "strength", 1, 99);
    c.armour = Number(w[4], "armour", 0, 20);
    c.range = Number(w[5], "range", 10, 400);
    c.antiArmour = Number(w[6], "anti-armour", 0, 20);
    c.name = TextWord(w, 7, "a chit name", 22);
    s.chits.push_back(c);
  } else if (key == "unit") {
    Expect(w.size() >= 3, "unit takes a chit number and at least one point");
    const int chit = Number(w[1], "the chit number", 1, 115);
    Expect(s.Chit(chit) != nullptr, "chit " + w[1] + " is not defined (define it with 'chit' first)");
    for (size_t i = 2; i < w.size(); ++i) {
      const Point p = PointWord(w[i]);
      Expect(p.x >= kAnchorMinX && p.x <= kAnchorMaxX && p.y >= kAnchorMinY && p.y <= kAnchorMaxY,
             "unit at " + w[i] + " lies outside the reachable area x " + std::to_string(kAnchorMinX) + ".." +
                 std::to_string(kAnchorMaxX) + ", y " + std::to_string(kAnchorMinY) + ".." + std::to_string(kAnchorMaxY));
      // Anchors must differ by at least 27 on x or y against every unit placed so far, including
      // earlier points on the same line: (100,100) and (126,140) pass with max(26, 40) = 40, while
      // (100,100) and (126,110) fail with 26.
      for (const Placed& other : s.units)
        Expect(std::max(std::abs(other.x - static_cast<int>(p.x)), std::abs(other.y - static_cast<int>(p.y))) >= 27,
               "unit at " + w[i] + " overlaps the unit placed on line " + std::to_string(other.line));
      s.units.push_back(Placed{chit, static_cast<int>(p.x), static_cast<int>(p.y), lineNo});
    }
  } else if (key == "post" || key == "waypoint") {
    Expect(w.size() >= 2, key + " takes at least one point");
    for (size_t i = 1; i < w.size(); ++i) {
      const Point p = PointWord(w[i]);
      (key == "post" ? s.posts : s.waypoints).push_back(Placed{0, static_cast<int>(p.x), static_cast<int>(p.y), lineNo});
    }
  } else if (key == "nobattle") {
    Expect(w.size() == 1, "nobattle takes nothing");
    // May stand on any line; the whole-file check then requires that no unit was placed.
    s.hasUnits = false;
  } else {
    throw Failure{"unknown keyword '" + key + "'"};
  }
}

}  // namespace

// Linear search; the pointer points into chits, so a later push_back to chits can move it.
const ChitType* Scenario::Chit(int number) const {
  for (const ChitType& c : chits)
    if (c.number == number) return &c;
  return nullptr;
}

std::optional<Scenario> ParseScenario(const std::string& text, const std::string& file, std::string& error) {
  Scenario s;
  s.file = file;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  try {
    while (std::getline(in, line)) {
      // Counted before parsing, so messages use 1-based numbers, and the whole-file checks report
      // the last line read.
      ++lineNo;
      const std::vector<std::string> w = Words(line);
      if (!w.empty()) ParseLine(s, w, lineNo);
    }
    // Whole-file checks name the last line.
    Expect(!s.title.empty(), "no title");
    // A battle needs chit 1 placed, at least one player chit 2..15, at least one computer chit
    // from 101 up, and at least one post.
    if (s.hasUnits) {
      bool hq = false, player = false, computer = false;
      for (const Placed& u : s.units) {
        hq = hq || u.chit == 1;
        player = player || (u.chit >= 2 && u.chit <= 15);
        computer = computer || u.chit >= 101;
      }
      Expect(hq, "no unit of chit 1 (the CombatHQ) is placed");
      Expect(player, "the player has no squads besides the CombatHQ");
      Expect(computer, "the computer has no units");
      Expect(!s.posts.empty(), "the computer has no post");
    } else {
      Expect(s.units.empty(), "a description with 'nobattle' places no units");
    }
  } catch (const Failure& f) {
    // Builds the "file:line: message" form described in the header.
    error = file + ":" + std::to_string(lineNo) + ": " + f.message;
    return std::nullopt;
  }
  return s;
}

std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string& error) {
  // Binary mode keeps any '\r' of Windows line ends, which Words skips as whitespace.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string name = path;
  // Only '/' counts as a separator here, so messages show the part after the last slash.
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return ParseScenario(buffer.str(), name, error);
}

const char* UnitTypeName(UnitType type) {
  for (const auto& [name, t] : kTypeNames)
    if (t == type) return name;
  // "?" for a type missing from kTypeNames.
  return "?";
}

bool IsFixedChit(int chit) { return (chit >= 13 && chit <= 15) || (chit >= 112 && chit <= 114); }

}  // namespace content
