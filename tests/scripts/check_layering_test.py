"""scripts/check-layering on small source trees: each fault names its file and line and fails
the check; what the layering allows passes."""
import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering")


def load_script():
    loader = importlib.machinery.SourceFileLoader("check_layering", SCRIPT)
    spec = importlib.util.spec_from_loader("check_layering", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


layering = load_script()

# Headers the trees' sources include; a project include names a file that exists.
HEADERS = ["platform/engine/Engine.h", "platform/app/App.h", "platform/net/Http.h", "collection/GeneralScript.h",
           "exports/PotExporter.h", "ads/FailureReport.h", "workshop/Workshop.h", "tests/TempDataFolder.h"]


def check_tree(files):
    """Runs the check on a temporary source tree of the headers above and the given files."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**{h: "#pragma once\n" for h in HEADERS}, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


def source(include):
    return f'#include "platform/engine/Engine.h"\n\n{include}\n'  # the include under test on line 3


class CheckLayeringTest(unittest.TestCase):
    def expect_fault(self, file, include, *words):
        result = check_tree({file: source(include)})
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(f"{file}:3: includes", result.stderr)
        for word in words:
            self.assertIn(word, result.stderr)

    def expect_clean(self, files):
        result = check_tree(files)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_a_game_source_may_not_include_what_the_engine_wraps(self):
        cases = [("shell/Bad.cpp", "#include <SDL2/SDL.h>", "SDL"),
                 ("pottery/Bad.h", "#include <SDL.h>", "SDL"),
                 ("workshop/Bad.cpp", '#include "SDL_mixer.h"', "SDL"),
                 ("game/Bad.cpp", "#include <epoxy/gl.h>", "OpenGL"),
                 ("colorpicker/Bad.cpp", "#include <GL/gl.h>", "OpenGL"),
                 ("collection/Bad.cpp", "#include <sqlite3.h>", "SQLite"),
                 ("ads/Bad.cpp", "#include <curl/curl.h>", "curl"),
                 ("exports/Bad.cpp", "  #  include <nlohmann/json.hpp>", "nlohmann-json"),
                 ("shell/Bad.cpp", "#include <stb_image.h>", "stb")]
        for file, include, library in cases:
            with self.subTest(include=include, file=file):
                self.expect_fault(file, include, library)

    def test_an_engine_folder_includes_only_the_library_it_wraps(self):
        self.expect_fault("platform/storage/Bad.cpp", "#include <curl/curl.h>", "a header of curl, which only platform/net may include")
        self.expect_clean({"platform/net/Http.cpp": source("#include <curl/curl.h>"),
                           "platform/app/SdlBackend.cpp": source("#include <SDL2/SDL.h>\n#include <epoxy/gl.h>"),
                           "exports/GifWriter.cpp": source("#include <gif_lib.h>"),
                           "shell/Fine.cpp": source("#include <vector>\n#include <sys/stat.h>")})

    def test_an_include_against_the_folder_graph_names_the_edge(self):
        cases = [("ads/Bad.cpp", '#include "collection/GeneralScript.h"', "the cycle ads → collection → ads"),
                 ("collection/Bad.h", '#include "exports/PotExporter.h"', "the cycle collection → exports → collection"),
                 ("shell/Bad.cpp", '#include "platform/app/App.h"', "shell may not include platform/app"),
                 ("platform/engine/Bad.cpp", '#include "platform/net/Http.h"', "the cycle platform/engine → platform/net"),
                 ("platform/net/Bad.cpp", '#include "platform/app/App.h"', "platform/net may not include platform/app"),
                 ("pottery/Bad.cpp", '#include "tests/TempDataFolder.h"', "neither the engine nor the game")]
        for file, include, words in cases:
            with self.subTest(include=include, file=file):
                self.expect_fault(file, include, words)

    def test_what_the_layering_allows_passes(self):
        self.expect_clean({"workshop/Buttons.cpp": source('#include "collection/GeneralScript.h"'),
                           "collection/Controller.cpp": source('#include "workshop/Workshop.h"'),
                           "exports/Export.cpp": source('#include "collection/GeneralScript.h"'),
                           "ads/Caller.cpp": source('#include "ads/FailureReport.h"'),
                           "game/main.cpp": source('#include "platform/app/App.h"'),
                           "platform/services/ads/Kits.cpp": source('#include "platform/net/Http.h"'),
                           "shell/Menu.cpp": source('// #include "platform/app/App.h" is for game/ only')})

    def test_a_source_in_a_folder_outside_the_table_is_named(self):
        result = check_tree({"platform/audio/Mixer.cpp": source("")})
        self.assertEqual(result.returncode, 1)
        self.assertIn("platform/audio/Mixer.cpp: its folder is in no unit", result.stderr)

    def test_a_cycle_in_the_table_is_found_and_workshop_collection_is_the_one_allowed(self):
        table = {"a": ["b"], "b": ["c"], "c": ["a"], "workshop": ["collection"], "collection": ["workshop"], "d": ["a"]}
        self.assertEqual(layering.table_cycles(table), [["a", "b", "c", "a"]])
        self.assertEqual(layering.table_cycles(layering.UNITS), [])


if __name__ == "__main__":
    unittest.main()
