// The real program run headless from a folder of its own, with HOME inside
// that folder so that no run touches the user's scenes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct HeadlessResult {
    int code = -1;    // the exit status, -1 when the program did not exit
    std::string err;  // what it wrote to stderr
};

class HeadlessRun : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/gravilune-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::filesystem::create_directories(dir / "home");
    }
    // The first start registers the file type and leaves update-mime-database
    // writing in the home's data folder after the program has exited: removing
    // the folder under it can fail, so try again for a while.
    void TearDown() override {
        std::error_code ec;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::remove_all(dir, ec);
            if (!ec) return;
            usleep(20000);
        }
        ADD_FAILURE() << "cannot remove " << dir << ": " << ec.message();
    }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // Runs `script` from the folder with a fixed seed and clock and any further options.
    HeadlessResult RunScript(const std::string& script, const std::string& options = "") const {
        std::ofstream(P("script.txt")) << script;
        const std::string command = "cd '" + dir.string() + "' && HOME='" + P("home") +
                                    "' '" GRAVILUNE_EXE "' --headless --seed 1 --clock 09:30 --script script.txt " +
                                    options + " 2>stderr.txt </dev/null";
        const int status = std::system(command.c_str());
        HeadlessResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(P("stderr.txt"));
        r.err.assign(std::istreambuf_iterator<char>(e), {});
        return r;
    }

    // Runs a script that must end normally.
    void RunOk(const std::string& script) {
        const HeadlessResult r = RunScript(script);
        ASSERT_EQ(r.code, 0) << r.err;
    }
};
