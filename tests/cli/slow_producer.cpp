// SPDX-License-Identifier: MIT
// A slow producer: the program gets one line through a pipe and must write it
// out before more input comes. The first line goes in, its output is read back
// (failing only after a generous timeout, so a loaded machine cannot make it
// fail), and only then is the rest written.
//
//   slow_producer PROGRAM [EMULATOR ARGS...]

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTimeoutMs = 120000;

bool write_all(int fd, const std::string &text) {
  return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Reads from `fd` until `want` bytes have come, the end, or the timeout.
std::string read_for(int fd, size_t want) {
  std::string got;
  while (got.size() < want) {
    pollfd request = {fd, POLLIN, 0};
    if (poll(&request, 1, kTimeoutMs) <= 0) {
      break;
    }
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: slow_producer PROGRAM [EMULATOR...]\n");
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<char *> child;
  for (int i = 2; i < argc; ++i) {
    child.push_back(argv[i]);
  }
  child.push_back(argv[1]);
  child.push_back(nullptr);

  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    std::perror("pipe");
    return 2;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = 0;
  if (posix_spawnp(&pid, child[0], &actions, nullptr, child.data(), environ) != 0) {
    std::perror("posix_spawnp");
    return 2;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);

  bool ok = write_all(in[1], "1024\n");
  const std::string first = read_for(out[0], 5);
  if (first != "1.0K\n") {
    std::fprintf(stderr, "first line: want \"1.0K\\n\" before more input, got \"%s\"\n",
                 first.c_str());
    ok = false;
  }
  ok = write_all(in[1], "123456789\n") && ok;
  close(in[1]);
  const std::string rest = read_for(out[0], 5);
  if (rest != "118M\n") {
    std::fprintf(stderr, "second line: want \"118M\\n\", got \"%s\"\n", rest.c_str());
    ok = false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "exit status %d\n", status);
    ok = false;
  }
  return ok ? 0 : 1;
}
