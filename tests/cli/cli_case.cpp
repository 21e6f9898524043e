// SPDX-License-Identifier: MIT
// Runs one row of cases.txt: spawns the program (through the emulator, if
// any) with the row's arguments and standard input, and compares its standard
// output, standard error and exit status with the row, byte for byte.
//
//   cli_case TABLE NAME PROGRAM [EMULATOR ARGS...]
//
// A row is: name | arguments | stdin | stdout | stderr | status. Columns are
// trimmed; inside them \n \r \t \0 \\ \| \{ \s (a space) and \xHH stand for
// bytes, and {N*text} for text repeated N times. Arguments are split at
// spaces; \e alone is an empty argument, and ">/dev/full" or ">closed" sends
// standard output to /dev/full or to a pipe whose reading end is closed,
// "2>/dev/full" standard error to /dev/full (its column then empty), and
// "<PATH" takes standard input from PATH ("</" for a read error). The
// program runs with LC_ALL=C, unless a word LC_NAME=VALUE sets a locale
// variable for it (LC_ALL=de_DE.UTF-8, LC_NUMERIC=en_IN.UTF-8; CTest gives
// LOCPATH). An output column ending in "..." need only start with what
// comes before.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/quote.h"

namespace {

[[noreturn]] void die(const std::string &why) {
  std::fprintf(stderr, "cli_case: %s\n", why.c_str());
  std::exit(2);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  die(std::string("bad hex digit '") + c + "'");
}

// Decodes escapes and repetitions.
std::string decode(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const size_t star = text.find('*', i);
      const size_t close = text.find('}', i);
      if (star == std::string::npos || close == std::string::npos || star > close) {
        die("bad repetition in: " + text);
      }
      const unsigned long count = std::stoul(text.substr(i + 1, star - i - 1));
      const std::string unit = decode(text.substr(star + 1, close - star - 1));
      for (unsigned long n = 0; n < count; ++n) {
        out += unit;
      }
      i = close;
    } else if (c != '\\') {
      out += c;
    } else if (++i == text.size()) {
      die("escape at the end of: " + text);
    } else {
      switch (text[i]) {
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case '0':
          out += '\0';
          break;
        case 's':
          out += ' ';
          break;
        case 'e':
          break;
        case 'x':
          if (i + 2 >= text.size()) {
            die("short \\x in: " + text);
          }
          out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
          i += 2;
          break;
        default:
          out += text[i];
          break;
      }
    }
  }
  return out;
}

std::string trim(const std::string &s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    return {};
  }
  size_t last = s.find_last_not_of(' ');
  // A trailing escaped blank ("\ ") cannot occur: blanks are written \s.
  return s.substr(first, last - first + 1);
}

// Splits at unescaped `separator`, keeping escapes for decode().
std::vector<std::string> split(const std::string &row, char separator) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size()) {
      parts.back() += row[i];
      parts.back() += row[++i];
    } else if (row[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += row[i];
    }
  }
  return parts;
}

// The bytes for a failure report: quoted, the first 600 at most.
std::string shown(const std::string &bytes) {
  constexpr size_t kShown = 600;
  std::string text = veskns_test::quote(bytes.substr(0, kShown));
  if (bytes.size() > kShown) {
    text += "...";
  }
  return text + " (" + std::to_string(bytes.size()) + " bytes)";
}

// What an output column asks for: the bytes, or (ending in "...") a start.
struct Expected {
  std::string bytes;
  bool prefix = false;
  bool matches(const std::string &got) const {
    return prefix ? got.compare(0, bytes.size(), bytes) == 0 : got == bytes;
  }
};

Expected expected(const std::string &column) {
  const bool prefix = column.size() >= 3 && column.compare(column.size() - 3, 3, "...") == 0;
  return {decode(prefix ? column.substr(0, column.size() - 3) : column), prefix};
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    die("usage: cli_case TABLE NAME PROGRAM [EMULATOR...]");
  }
  std::signal(SIGPIPE, SIG_IGN);

  std::ifstream table(argv[1]);
  if (!table) {
    die(std::string("cannot read ") + argv[1]);
  }
  std::vector<std::string> columns;
  for (std::string row; std::getline(table, row);) {
    std::vector<std::string> parts = split(row, '|');
    if (parts.size() == 6 && trim(parts[0]) == argv[2]) {
      columns = parts;
      break;
    }
  }
  if (columns.empty()) {
    die(std::string("no row named ") + argv[2]);
  }

  std::vector<std::string> arguments;
  for (int i = 4; i < argc; ++i) {
    arguments.push_back(argv[i]);
  }
  arguments.push_back(argv[3]);
  std::string stdout_to;
  bool stderr_full = false;
  std::string stdin_from;
  std::vector<std::string> locale_words;
  for (const std::string &word : split(trim(columns[1]), ' ')) {
    if (word.empty()) {
      continue;
    }
    if (word.rfind("LC_", 0) == 0 && word.find('=') != std::string::npos) {
      locale_words.push_back(word);
    } else if (word == "2>/dev/full") {
      stderr_full = true;
    } else if (word[0] == '<') {
      stdin_from = word.substr(1);
    } else if (word[0] == '>') {
      stdout_to = word.substr(1);
    } else {
      arguments.push_back(decode(word));
    }
  }
  const std::string input = decode(trim(columns[2]));
  const Expected want_out = expected(trim(columns[3]));
  const Expected want_err = expected(trim(columns[4]));
  const int want_status = std::stoi(trim(columns[5]));

  int in_pipe[2], out_pipe[2], err_pipe[2];
  // Close-on-exec, so that the program holds no end but the three it is given.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    die("pipe failed");
  }
  int out_fd = out_pipe[1];
  if (stdout_to == "/dev/full") {
    out_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (out_fd < 0) {
      die("cannot open /dev/full");
    }
  } else if (stdout_to == "closed") {
    close(out_pipe[0]);
    out_pipe[0] = -1;
  } else if (!stdout_to.empty()) {
    die("unknown redirection >" + stdout_to);
  }
  int program_in = in_pipe[0];
  if (!stdin_from.empty()) {
    program_in = open(stdin_from.c_str(), O_RDONLY | O_CLOEXEC);
    if (program_in < 0) {
      die("cannot open " + stdin_from);
    }
  }
  int err_fd = err_pipe[1];
  if (stderr_full) {
    err_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (err_fd < 0) {
      die("cannot open /dev/full");
    }
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, program_in, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char *> child_argv;
  child_argv.reserve(arguments.size() + 1);
  for (std::string &a : arguments) {
    child_argv.push_back(a.data());
  }
  child_argv.push_back(nullptr);
  std::vector<char *> child_environment;
  for (char **e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("LC_", 0) != 0) {
      child_environment.push_back(*e);
    }
  }
  if (locale_words.empty()) {
    locale_words.emplace_back("LC_ALL=C");
  }
  for (std::string &word : locale_words) {
    child_environment.push_back(word.data());
  }
  child_environment.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, child_argv[0], &actions, &attributes, child_argv.data(),
                   child_environment.data()) != 0) {
    die("cannot start " + arguments[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in_pipe[0]);
  if (program_in != in_pipe[0]) {
    close(program_in);
  }
  close(out_pipe[1]);
  if (out_fd != out_pipe[1]) {
    close(out_fd);
  }
  close(err_pipe[1]);
  if (err_fd != err_pipe[1]) {
    close(err_fd);
  }

  std::string got_out, got_err;
  size_t written = 0;
  int in_fd = in_pipe[1];
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  } else {
    set_nonblocking(in_fd);
  }
  int read_fds[2] = {out_pipe[0], err_pipe[0]};
  std::string *sinks[2] = {&got_out, &got_err};
  while (in_fd >= 0 || read_fds[0] >= 0 || read_fds[1] >= 0) {
    pollfd fds[3] = {{in_fd, POLLOUT, 0}, {read_fds[0], POLLIN, 0}, {read_fds[1], POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      continue;
    }
    if (in_fd >= 0 && fds[0].revents != 0) {
      const ssize_t n = write(in_fd, input.data() + written, input.size() - written);
      if (n > 0) {
        written += static_cast<size_t>(n);
      }
      if (n < 0 || written == input.size()) {  // done, or the program stopped reading
        close(in_fd);
        in_fd = -1;
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (read_fds[k] >= 0 && fds[k + 1].revents != 0) {
        char buffer[65536];
        const ssize_t n = read(read_fds[k], buffer, sizeof buffer);
        if (n > 0) {
          sinks[k]->append(buffer, static_cast<size_t>(n));
        } else {
          close(read_fds[k]);
          read_fds[k] = -1;
        }
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const int got_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  bool ok = true;
  if (stdout_to.empty() && !want_out.matches(got_out)) {
    std::fprintf(stderr, "stdout: want %s\n        got  %s\n", shown(want_out.bytes).c_str(),
                 shown(got_out).c_str());
    ok = false;
  }
  if (!want_err.matches(got_err)) {
    std::fprintf(stderr, "stderr: want %s\n        got  %s\n", shown(want_err.bytes).c_str(),
                 shown(got_err).c_str());
    ok = false;
  }
  if (got_status != want_status) {
    std::fprintf(stderr, "status: want %d, got %d\n", want_status, got_status);
    ok = false;
  }
  return ok ? 0 : 1;
}
