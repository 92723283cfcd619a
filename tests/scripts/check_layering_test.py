#!/usr/bin/env python3
"""Runs scripts/check-layering over small trees, one forbidden or allowed include each."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layering")

# (including file, its include line, whether the check must refuse it)
CASES = [
    ("src/Platform/Core/A.h", '#include "Platform/Core/B.h"', False),
    ("src/Platform/Core/A.h", '#include "CoreSdk/Core/X.h"', True),
    ("src/Platform/UI/A.cpp", "#include <GameCore/Game/X.h>", True),
    ("src/Platform/UI/A.cpp", '#include "Plugins/P/X.h"', True),
    ("src/CoreSdk/Core/A.h", '#include "Platform/Core/B.h"', False),
    ("src/CoreSdk/Core/A.h", '#include "GameCore/Game/X.h"', True),
    ("src/CoreSdk/Core/A.h", '  #  include "GameCore/Game/X.h"', True),
    ("src/CoreSdk/Core/A.h", '// #include "GameCore/Game/X.h"', False),
    ("src/CoreSdk/Core/A.cpp", '#include "../../GameCore/Game/X.h"', True),
    ("src/CoreSdk/Core/A.h", '#include "Plugins/P/X.h"', True),
    ("src/Plugins/P/A.h", '#include "CoreSdk/Core/X.h"', False),
    ("src/Plugins/P/A.h", '#include "GameCore/Game/X.h"', True),
    ("src/GameCore/Game/A.h", '#include "Plugins/P/X.h"', False),
    ("src/GameCore/Game/A.h", '#include "CoreSdk/Core/X.h"', False),
    ("tests/Platform/Core/ATest.cpp", '#include "CoreSdk/Core/X.h"', True),
    ("tests/CoreSdk/Core/ATest.cpp", '#include "GameCore/Game/X.h"', True),
    ("tests/CoreSdk/Core/ATest.cpp", '#include "Plugins/P/X.h"', True),
    ("tests/CoreSdk/Core/ATest.cpp", '#include "CoreSdk/Core/Saves/SaveFixture.h"', False),
    ("tests/Plugins/P/ATest.cpp", '#include "CoreSdk/Core/X.h"', False),
    ("tests/Plugins/P/ATest.cpp", '#include "GameCore/Game/X.h"', True),
    ("tests/GameCore/Game/ATest.cpp", '#include "Plugins/P/X.h"', False),
    ("tests/GameCore/Game/ATest.cpp", '#include "Headless/X.h"', True),
    ("tests/GameCore/Game/ATest.cpp", '#include "App/GameFixture.h"', True),
    ("src/GameCore/Game/A.cpp", '#include "Headless/X.h"', True),
    ("src/CoreSdk/Core/A.cpp", '#include "Headless/X.h"', True),
    ("tests/App/ATest.cpp", '#include "Headless/X.h"', False),
    ("tests/Soak/ATest.cpp", '#include "Headless/X.h"', False),
    ("bench/a.cpp", '#include "Headless/X.h"', False),
    ("app/main.cpp", '#include "Headless/X.h"', False),
]


class CheckLayeringTest(unittest.TestCase):
    def test_cases(self):
        for path, include, refused in CASES:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                with open(full, "w") as f:
                    f.write("#pragma once\n\n" + include + "\n")
                run = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if refused else 0, run.stdout + run.stderr)
                if refused:
                    self.assertIn(path + ":3:", run.stdout)


if __name__ == "__main__":
    unittest.main()
