"""The live side of the station: one Icecast2 server on 127.0.0.1, one ffmpeg source per mount
looping the generated audio in real time, and the titles set through Icecast's metadata update."""

import base64
import os
import pwd
import queue
import shutil
import threading
import time
import urllib.parse
import urllib.request
from xml.etree import ElementTree
from xml.sax.saxutils import escape

import children
import media

SOURCE_PASSWORD = "zelkor-kaynak"
ADMIN_PASSWORD = "zelkor-yonetim"


def _config(port, work):
    logdir = os.path.join(work, "log")
    os.makedirs(logdir, exist_ok=True)
    owner = ""
    if os.geteuid() == 0:
        # Icecast refuses to keep root rights: it becomes this user, who must own the log folder.
        user = pwd.getpwnam("icecast2")
        os.chown(logdir, user.pw_uid, user.pw_gid)
        os.chmod(work, 0o755)
        owner = "<security><chroot>0</chroot><changeowner><user>icecast2</user>" \
                "<group>icecast</group></changeowner></security>"
    return f"""<icecast>
  <location>127.0.0.1</location>
  <admin>demo@127.0.0.1</admin>
  <limits><clients>100</clients><sources>10</sources><queue-size>524288</queue-size>
    <client-timeout>30</client-timeout><header-timeout>15</header-timeout>
    <source-timeout>10</source-timeout><burst-on-connect>1</burst-on-connect>
    <burst-size>65535</burst-size></limits>
  <authentication><source-password>{SOURCE_PASSWORD}</source-password>
    <admin-user>admin</admin-user><admin-password>{ADMIN_PASSWORD}</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>{port}</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>1</fileserve>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>{escape(logdir)}</logdir>
    <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog>
    <loglevel>2</loglevel></logging>
  {owner}
</icecast>
"""


class Icecast:
    """Icecast2 and its sources.

    Every child process is started by one long-lived thread, the supervisor: the kernel sends a
    child its parent-death signal when the thread that forked it ends, so a source started from a
    short-lived request thread would be killed as soon as that request was answered.
    """

    def __init__(self, port, work, streams, media_dir):
        self.port = port
        self.streams = streams
        self.media_dir = media_dir
        self.work = os.path.join(work, "icecast")
        os.makedirs(self.work, exist_ok=True)
        self.config_path = os.path.join(self.work, "icecast.xml")
        with open(self.config_path, "w") as f:
            f.write(_config(port, self.work))
        self.server = None
        # Owned by the supervisor thread.
        self.sources = {}
        # The title on air per mount: written by whoever sets a title, read by the supervisor
        # (to put it back after a source restarts) and by request threads, under the lock.
        self.titles = {}
        self.lock = threading.Lock()
        self.commands = queue.Queue()
        self.supervisor = threading.Thread(target=self._supervise, daemon=True)

    def base_url(self):
        return f"http://127.0.0.1:{self.port}"

    def start(self):
        self.supervisor.start()
        self._ask(self._start_server)
        self._wait_until_answering()
        for stream in self.streams:
            self.start_source(stream.mount)

    def _ask(self, command, *args):
        """Runs command on the supervisor thread and returns what it returned (or raises)."""
        done = queue.Queue(maxsize=1)
        self.commands.put((command, args, done))
        ok, value = done.get()
        if not ok:
            raise value
        return value

    def _supervise(self):
        while True:
            command, args, done = self.commands.get()
            if command is None:
                done.put((True, None))
                return
            try:
                done.put((True, command(*args)))
            except Exception as error:  # handed to the asking thread
                done.put((False, error))

    def _start_server(self):
        self.server = children.start(["icecast2", "-c", self.config_path])

    def _wait_until_answering(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.server.poll() is not None:
                raise RuntimeError(f"icecast2 ended at once (code {self.server.returncode}); "
                                   f"see {self.work}/log/error.log")
            try:
                urllib.request.urlopen(self.base_url() + "/status-json.xsl", timeout=1).read()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("icecast2 did not answer within 10 s")

    def _stream(self, mount):
        for stream in self.streams:
            if stream.mount == mount:
                return stream
        raise KeyError(mount)

    def start_source(self, mount):
        self._ask(self._start_source, self._stream(mount))

    def _start_source(self, stream):
        if stream.mount in self.sources and self.sources[stream.mount].poll() is None:
            return
        content_type = "audio/mpeg" if stream.audio == "mp3" else "audio/aac"
        muxer = "mp3" if stream.audio == "mp3" else "adts"
        # Plain HTTP PUT instead of ffmpeg's icecast protocol, which cannot send the
        # Ice-Bitrate header that Icecast turns into the listeners' icy-br.
        headers = (f"Ice-Name: {stream.display_name}\r\nIce-Bitrate: {stream.bitrate}\r\n"
                   "Ice-Genre: Pop\r\nIce-Public: 0\r\n"
                   "Ice-Description: Zelkor FM demo yayını\r\n")
        self.sources[stream.mount] = children.start([
            "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-re",
            "-stream_loop", "-1", "-i", os.path.join(self.media_dir, media.loop_file(stream)),
            "-c", "copy", "-f", muxer, "-content_type", content_type,
            "-method", "PUT", "-auth_type", "basic", "-chunked_post", "0",
            "-send_expect_100", "1",
            # Header values go out in the player's code page, as a Turkish station's would.
            "-headers", headers.encode("cp1254"),
            f"http://source:{SOURCE_PASSWORD}@127.0.0.1:{self.port}{stream.mount}"])
        with self.lock:
            title = self.titles.get(stream.mount)
        if title is not None:
            threading.Thread(target=self._restore_title, args=(stream.mount, title),
                             daemon=True).start()

    def _restore_title(self, mount, title):
        # A source that comes back starts without a title until the next change: put it back.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not self.set_title(mount, title):
            time.sleep(0.2)

    def stop_source(self, mount):
        """Stops the source and returns once Icecast has dropped the mount and its listeners."""
        self._ask(self._stop_source, self._stream(mount))
        deadline = time.monotonic() + 5
        while self.mount_is_live(mount) and time.monotonic() < deadline:
            time.sleep(0.05)

    def _stop_source(self, stream):
        source = self.sources.pop(stream.mount, None)
        if source:
            children.stop(source)

    def mount_is_live(self, mount):
        try:
            with urllib.request.urlopen(self.base_url() + "/status-json.xsl", timeout=2) as r:
                return f'"listenurl":"{self.base_url()}{mount}"' in r.read().decode("utf-8", "replace")
        except OSError:
            return False

    def _admin(self, path):
        request = urllib.request.Request(self.base_url() + path)
        auth = base64.b64encode(f"admin:{ADMIN_PASSWORD}".encode()).decode()
        request.add_header("Authorization", "Basic " + auth)
        with urllib.request.urlopen(request, timeout=2) as r:
            return r.read()

    def listeners(self, mount):
        """The User-Agent of every listener of a mount."""
        try:
            reply = self._admin(f"/admin/listclients?mount={mount}")
        except OSError:
            return []
        return [agent.text or "" for agent in ElementTree.fromstring(reply).iter("UserAgent")]

    def set_title(self, mount, title):
        """Sets the ICY title. The bytes go out as Windows-1254, the player's code page."""
        song = urllib.parse.quote_from_bytes(title.encode("cp1254"))
        try:
            reply = self._admin(f"/admin/metadata?mount={mount}&mode=updinfo&song={song}")
            accepted = b"<return>1</return>" in reply
        except OSError:
            return False
        if accepted:
            with self.lock:
                self.titles[mount] = title
        return accepted

    def title(self, mount):
        with self.lock:
            return self.titles.get(mount)

    def stop(self):
        if self.supervisor.is_alive():
            self._ask(self._stop_all)
            self._ask(None)
        shutil.rmtree(os.path.join(self.work, "log"), ignore_errors=True)

    def _stop_all(self):
        for source in self.sources.values():
            children.stop(source)
        self.sources.clear()
        if self.server:
            children.stop(self.server)
