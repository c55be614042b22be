// A real Icecast2 server on 127.0.0.1, fed by ffmpeg with a generated tone, titles changed
// through its admin interface. Skipped when icecast2 is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "ChildProcess.h"
#include "EngineFixture.h"

namespace {

using namespace std::chrono_literals;
using enginetest::EngineTest;
using enginetest::Recorder;

const char* const kMount = "/live.mp3";

class IcecastTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (::access("/usr/bin/icecast2", X_OK) != 0) {
            GTEST_SKIP() << "icecast2 is not installed";
        }
        port = testproc::freeLoopbackPort();
        dir = std::filesystem::temp_directory_path() /
              ("zelkor-icecast-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "log");
        // Started as root, Icecast becomes icecast2 and must still write its logs.
        std::filesystem::permissions(dir / "log", std::filesystem::perms::all);
        writeConfig();
        icecast = std::make_unique<testproc::ChildProcess>(
            std::vector<std::string>{"icecast2", "-c", (dir / "icecast.xml").string()});
        ASSERT_TRUE(enginetest::eventually(
            [&] {
                return std::system(("curl -sf -o /dev/null " + base() + "/status.xsl").c_str()) ==
                       0;
            },
            10s))
            << "icecast2 did not start";
        source = std::make_unique<testproc::ChildProcess>(std::vector<std::string>{
            "ffmpeg",
            "-nostdin",
            "-v",
            "error",
            "-re",
            "-f",
            "lavfi",
            "-i",
            "sine=frequency=440:sample_rate=44100",
            "-ac",
            "2",
            "-c:a",
            "libmp3lame",
            "-b:a",
            "128k",
            "-content_type",
            "audio/mpeg",
            "-ice_name",
            "Zelkor Test",
            "-f",
            "mp3",
            "icecast://source:sourcepass@127.0.0.1:" + std::to_string(port) + kMount});
    }

    void TearDown() override {
        EngineTest::TearDown();
        source.reset();
        icecast.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    void writeConfig() {
        std::ofstream out(dir / "icecast.xml");
        out << "<icecast><limits><clients>20</clients><sources>2</sources>"
               "<burst-size>65536</burst-size><source-timeout>10</source-timeout></limits>"
               "<authentication><source-password>sourcepass</source-password>"
               "<admin-user>admin</admin-user><admin-password>adminpass</admin-password>"
               "</authentication><hostname>127.0.0.1</hostname>"
               "<listen-socket><port>"
            << port
            << "</port><bind-address>127.0.0.1</bind-address></listen-socket>"
               "<fileserve>1</fileserve><paths><basedir>"
            << dir.string() << "</basedir><logdir>" << (dir / "log").string()
            << "</logdir><webroot>/usr/share/icecast2/web</webroot>"
               "<adminroot>/usr/share/icecast2/admin</adminroot></paths>"
               "<logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog>"
               "<loglevel>1</loglevel></logging><security><chroot>0</chroot>"
               "<changeowner><user>icecast2</user><group>icecast</group></changeowner>"
               "</security></icecast>\n";
    }

    bool setTitle(const std::string& encodedTitle) {
        const std::string command = "curl -sf -o /dev/null -u admin:adminpass '" + base() +
                                    "/admin/metadata?mount=" + kMount +
                                    "&mode=updinfo&song=" + encodedTitle + "'";
        return std::system(command.c_str()) == 0;
    }

    int port = 0;
    std::filesystem::path dir;
    std::unique_ptr<testproc::ChildProcess> icecast;
    std::unique_ptr<testproc::ChildProcess> source;
};

TEST_F(IcecastTest, LiveMp3WithHeadersBufferingAndTitleChanges) {
    const std::string url = base() + kMount;
    Recorder rec;
    audio::HSTREAM h = 0;
    ASSERT_TRUE(enginetest::eventually(
        [&] {
            h = audio::StreamCreateURL(url.c_str(), 0, audio::STREAM_STATUS, &Recorder::onDownload,
                                       &rec);
            return h != 0;
        },
        10s))
        << "the mount never came up";
    handles.push_back(h);
    ASSERT_FALSE(rec.heads.empty());
    EXPECT_EQ(rec.heads.back().substr(0, rec.heads.back().find('\0')), "HTTP/1.0 200 OK");

    bool named = false;
    for (const char* line = audio::ChannelGetTags(h, audio::TAG_ICY); line && *line;
         line += std::string(line).size() + 1) {
        named = named || std::string(line) == "icy-name:Zelkor Test";
    }
    EXPECT_TRUE(named);
    audio::ChannelInfo info;
    ASSERT_TRUE(audio::ChannelGetInfo(h, &info));
    EXPECT_EQ(info.freq, 44100u);
    EXPECT_EQ(info.chans, 2u);

    std::uint32_t percent = 0;
    EXPECT_TRUE(
        enginetest::eventually([&] { return (percent = enginetest::bufferedPercent(h)) > 75; }, 8s))
        << percent;

    ASSERT_NE(audio::ChannelSetSync(h, audio::SYNC_META, 0, &Recorder::onSync, &rec), 0u);
    ASSERT_TRUE(audio::ChannelPlay(h, false));
    ASSERT_TRUE(setTitle("Artist%20-%20Song"));
    ASSERT_TRUE(rec.waitUntil(
        [&] {
            return std::find(rec.metas.begin(), rec.metas.end(), "StreamTitle='Artist - Song';") !=
                   rec.metas.end();
        },
        10s));
    ASSERT_TRUE(setTitle("Other%20-%20Tune"));
    ASSERT_TRUE(rec.waitUntil(
        [&] { return !rec.metas.empty() && rec.metas.back() == "StreamTitle='Other - Tune';"; },
        10s));
    EXPECT_STREQ(audio::ChannelGetTags(h, audio::TAG_META), "StreamTitle='Other - Tune';");
    EXPECT_GT(audio::ChannelGetPosition(h), 0u);
}

}  // namespace
