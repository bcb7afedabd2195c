// The replay-and-mutate driver for fuzz targets built with GCC: it runs every
// file of the seed folders (and their sub-folders) through the target, then a fixed number of
// mutations of them drawn from a fixed seed, so a run is the same every time.
// A fault shows as a crash or a sanitizer report, like under libFuzzer; the
// input that caused it is written to fuzz-crash-<target>.bin first.
//
//   fuzz_<target> [--runs N] [--seed S] [--max-len L] [--max-seconds T] DIR|FILE...

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string gCrashPath;
Bytes gCurrent;

// Keeps the input under test on disk before a crash takes the process down.
void saveCurrent() {
  if (std::FILE* f = std::fopen(gCrashPath.c_str(), "wb")) {
    std::fwrite(gCurrent.data(), 1, gCurrent.size(), f);
    std::fclose(f);
  }
}

extern "C" void replayOnFatalSignal(int sig) {
  saveCurrent();
  static const char msg[] = "fuzz: fatal signal; the input is in the fuzz-crash file\n";
  [[maybe_unused]] auto n = write(2, msg, sizeof msg - 1);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void run(const Bytes& input) {
  gCurrent = input;
  // A copy of exactly the input's size, so that a read past its end is seen.
  std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[input.size() ? input.size() : 1]);
  if (!input.empty()) std::memcpy(exact.get(), input.data(), input.size());
  LLVMFuzzerTestOneInput(exact.get(), input.size());
}

Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Byte values that sit on the edges of lengths, markers and flags.
constexpr std::uint8_t kInteresting[] = {0x00, 0x01, 0x02, 0x03, 0x07, 0x0A, 0x0B, 0x7F,
                                         0x80, 0x81, 0xC0, 0xFE, 0xFF, 0x3C, 0x3E, 0x22};

Bytes mutate(const std::vector<Bytes>& corpus, std::mt19937_64& rng, std::size_t maxLen) {
  auto pick = [&rng](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
  Bytes b = corpus[pick(corpus.size())];
  int steps = 1 + static_cast<int>(pick(4));
  for (int s = 0; s < steps; ++s) {
    switch (pick(9)) {
      case 0:  // flip a bit
        if (!b.empty()) b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
        break;
      case 1:  // any byte
        if (!b.empty()) b[pick(b.size())] = static_cast<std::uint8_t>(rng());
        break;
      case 2:  // an edge value
        if (!b.empty()) b[pick(b.size())] = kInteresting[pick(sizeof kInteresting)];
        break;
      case 3: {  // insert a few bytes
        std::size_t at = pick(b.size() + 1);
        std::size_t n = 1 + pick(8);
        Bytes ins(n);
        for (auto& x : ins)
          x = pick(2) ? kInteresting[pick(sizeof kInteresting)] : static_cast<std::uint8_t>(rng());
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
        break;
      }
      case 4: {  // delete a range
        if (b.empty()) break;
        std::size_t at = pick(b.size());
        std::size_t n = 1 + pick(std::min<std::size_t>(16, b.size() - at));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 5: {  // repeat a range
        if (b.empty()) break;
        std::size_t at = pick(b.size());
        std::size_t n = 1 + pick(std::min<std::size_t>(64, b.size() - at));
        Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(at + n));
        std::size_t to = pick(b.size() + 1);
        for (std::size_t k = 0, times = 1 + pick(4); k < times; ++k)
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(to), piece.begin(), piece.end());
        break;
      }
      case 6: {  // splice with another seed
        const Bytes& other = corpus[pick(corpus.size())];
        if (other.empty()) break;
        std::size_t cut = pick(b.size() + 1);
        std::size_t from = pick(other.size());
        b.resize(cut);
        b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
      case 7:  // cut the tail
        if (!b.empty()) b.resize(pick(b.size()));
        break;
      default: {  // add or subtract a little from a byte (lengths, counts)
        if (b.empty()) break;
        std::size_t at = pick(b.size());
        b[at] = static_cast<std::uint8_t>(b[at] + static_cast<int>(pick(9)) - 4);
        break;
      }
    }
  }
  if (b.size() > maxLen) b.resize(maxLen);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 5000;
  std::uint64_t seed = 20240601;
  std::size_t maxLen = 1 << 16;
  double maxSeconds = 60;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--runs")
      runs = std::stol(next());
    else if (a == "--seed")
      seed = std::stoull(next());
    else if (a == "--max-len")
      maxLen = std::stoul(next());
    else if (a == "--max-seconds")
      maxSeconds = std::stod(next());
    else
      inputs.emplace_back(a);
  }

  std::string name = std::filesystem::path(argv[0]).filename().string();
  gCrashPath = "fuzz-crash-" + name + ".bin";
  std::signal(SIGSEGV, replayOnFatalSignal);
  std::signal(SIGABRT, replayOnFatalSignal);
  std::signal(SIGFPE, replayOnFatalSignal);
  std::signal(SIGBUS, replayOnFatalSignal);

  std::vector<Bytes> corpus;
  for (const auto& p : inputs) {
    if (std::filesystem::is_directory(p)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());  // the listing order is not fixed; the run must be
      for (const auto& f : files) corpus.push_back(readFile(f));
    } else if (std::filesystem::is_regular_file(p)) {
      corpus.push_back(readFile(p));
    } else {
      std::cerr << name << ": no such input " << p << "\n";
      return 2;
    }
  }
  if (corpus.empty()) corpus.emplace_back();

  for (const Bytes& b : corpus) run(b);
  std::mt19937_64 rng(seed);
  auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < runs; ++done) {
    run(mutate(corpus, rng, maxLen));
    if ((done & 63) == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > maxSeconds)
      break;
  }
  std::cout << name << ": " << corpus.size() << " seeds and " << done << " mutations (seed " << seed
            << ") passed\n";
  return 0;
}
