#!/usr/bin/python3
"""`cmake --install` into a temporary prefix, then what a desktop sees of it: the files in
place, the desktop entry and AppStream metadata valid, a .vtr file known as
application/x-vitaro and opened by Vitaro, and the installed program exporting a document
without a display, its working folder in the user's data folder.

    install_test.py --build BUILD_DIR --cmake CMAKE --version PROJECT_VERSION
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "app"))
import export_documents as docs  # noqa: E402

APP_ID = "jp.example.vitaro.Vitaro"
MIME = "application/x-vitaro"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ARGS = None


def tool(name):
    path = shutil.which(name)
    if path is None:
        raise AssertionError("%s is missing: install the Debian packages of ./dev" % name)
    return path


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def installed_files(prefix):
    found = set()
    for root, _dirs, files in os.walk(prefix):
        for name in files:
            found.add(os.path.relpath(os.path.join(root, name), prefix))
    return found


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="vitaro-install-")
        cls.prefix = os.path.join(cls.dir, "prefix")
        cls.share = os.path.join(cls.prefix, "share")
        done = subprocess.run([ARGS.cmake, "--install", ARGS.build, "--prefix", cls.prefix],
                              capture_output=True, timeout=300)
        if done.returncode != 0:
            shutil.rmtree(cls.dir, True)
            raise AssertionError(done.stdout.decode() + done.stderr.decode())
        cls.files = installed_files(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, True)

    def desktop_env(self, **more):
        """A session that knows only the prefix's data and system's, with a home of its own."""
        home = tempfile.mkdtemp(prefix="home-", dir=self.dir)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "LC_ALL": "C.UTF-8", "XDG_DATA_HOME": os.path.join(home, "data"),
               "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_DIRS": self.share + ":/usr/local/share:/usr/share"}
        # The sanitizers' settings of a sanitizer build go along.
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        env.update(more)
        return env

    def test_puts_the_program_and_its_desktop_files_in_place(self):
        expected = {"bin/vitaro",
                    "share/applications/%s.desktop" % APP_ID,
                    "share/metainfo/%s.metainfo.xml" % APP_ID,
                    "share/mime/packages/vitaro.xml",
                    "share/icons/hicolor/scalable/apps/vitaro.svg"}
        expected |= {"share/icons/hicolor/%dx%d/apps/vitaro.png" % (s, s) for s in ICON_SIZES}
        self.assertEqual(self.files, expected)
        self.assertTrue(os.access(os.path.join(self.prefix, "bin/vitaro"), os.X_OK))
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(self.share, "icons/hicolor/%dx%d/apps/vitaro.png" % (size, size))
                self.assertEqual(png_size(path), (size, size))

    def test_desktop_entry_is_valid_and_opens_vtr_files(self):
        path = os.path.join(self.share, "applications", APP_ID + ".desktop")
        done = subprocess.run([tool("desktop-file-validate"), path], capture_output=True)
        self.assertEqual(done.returncode, 0, done.stdout.decode() + done.stderr.decode())
        self.assertEqual(done.stdout.decode(), "", "no warnings either")
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for line in ("Name[ja]=ヴィタロ！", "Name=Vitaro", "Exec=vitaro %f", "Icon=vitaro",
                     "Categories=Office;", "MimeType=application/x-vitaro;", "Type=Application"):
            self.assertIn(line, lines)
        # Japanese first: each translated key's Japanese line comes before its English one.
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            ja = next(i for i, l in enumerate(lines) if l.startswith(key + "[ja]="))
            en = next(i for i, l in enumerate(lines) if l.startswith(key + "="))
            self.assertLess(ja, en, key)

    def test_appstream_metadata_is_valid(self):
        path = os.path.join(self.share, "metainfo", APP_ID + ".metainfo.xml")
        done = subprocess.run([tool("appstreamcli"), "validate", "--no-net", path],
                              capture_output=True)
        self.assertEqual(done.returncode, 0, done.stdout.decode() + done.stderr.decode())
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('<release version="%s"' % ARGS.version, text)
        self.assertIn('<launchable type="desktop-id">%s.desktop</launchable>' % APP_ID, text)
        self.assertIn("<mediatype>%s</mediatype>" % MIME, text)
        self.assertIn('<p xml:lang="ja">', text)
        self.assertIn("<screenshot type=\"default\">", text)

    def test_a_vtr_file_is_a_vitaro_document_opened_by_vitaro(self):
        subprocess.run([tool("update-mime-database"), os.path.join(self.share, "mime")],
                       check=True, capture_output=True)
        subprocess.run([tool("update-desktop-database"), os.path.join(self.share, "applications")],
                       check=True, capture_output=True)
        with open(os.path.join(self.share, "mime", "application", "x-vitaro.xml"),
                  encoding="utf-8") as f:
            known = f.read()
        self.assertIn('<comment xml:lang="ja">ヴィタロ！ 職務経歴書</comment>', known)
        self.assertIn('<sub-class-of type="application/zip"/>', known)

        work = tempfile.mkdtemp(prefix="files-", dir=self.dir)
        docs.write(os.path.join(work, "経歴.vtr"), docs.sheet())
        docs.write(os.path.join(work, "plain.zip"), docs.sheet())
        # xdg-mime asks File::MimeInfo on a plain session and GIO on a GNOME one; both read
        # the shared MIME database from XDG_DATA_DIRS.
        sessions = [{}]
        if shutil.which("gio"):
            sessions.append({"XDG_CURRENT_DESKTOP": "GNOME"})
        for session in sessions:
            env = self.desktop_env(**session)
            for name, expected in (("経歴.vtr", MIME), ("plain.zip", "application/zip")):
                with self.subTest(session=session, file=name):
                    done = subprocess.run([tool("xdg-mime"), "query", "filetype",
                                           os.path.join(work, name)],
                                          env=env, capture_output=True, timeout=60)
                    self.assertEqual(done.stdout.decode().strip(), expected,
                                     done.stderr.decode())
        done = subprocess.run([tool("xdg-mime"), "query", "default", MIME],
                              env=self.desktop_env(), capture_output=True, timeout=60)
        self.assertEqual(done.stdout.decode().strip(), APP_ID + ".desktop", done.stderr.decode())

    def test_installed_program_exports_headless_from_the_user_folder(self):
        program = os.path.join(self.prefix, "bin", "vitaro")
        work = tempfile.mkdtemp(prefix="export-", dir=self.dir)
        docs.write(os.path.join(work, "sheet.vtr"), docs.sheet([docs.record(1)]))
        env = self.desktop_env()
        # A working folder left in the user's data folder by an earlier run is used, and
        # removed at the end; the program's own folder (writable here) gets nothing.
        left = os.path.join(env["XDG_DATA_HOME"], "Vitaro", "temp")
        os.makedirs(left)
        with open(os.path.join(left, "left-over.txt"), "w") as f:
            f.write("from an earlier run")
        done = subprocess.run([program, "--export", "sheet.vtr", "out.xlsx"], cwd=work, env=env,
                              capture_output=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        with zipfile.ZipFile(os.path.join(work, "out.xlsx")) as z:
            self.assertIn("xl/workbook.xml", z.namelist())
        self.assertFalse(os.path.exists(left), "the user's working folder was used and removed")
        self.assertEqual(os.listdir(os.path.join(self.prefix, "bin")), ["vitaro"])

        done = subprocess.run([program, "--help"], env=env, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0)
        self.assertIn("--export", done.stdout.decode("utf-8"))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--version", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
