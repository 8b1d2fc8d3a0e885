#!/usr/bin/env python3
"""scripts/check-layers run on small trees written for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-layers")


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self._dir.cleanup()

    def write(self, files):
        # A fresh tree for every check, so one case's files never mix with the next.
        self.root = tempfile.mkdtemp(dir=self._dir.name)
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)

    def check(self, files):
        self.write(files)
        run = subprocess.run([sys.executable, CHECK, "--root", self.root],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def assertPasses(self, files):
        code, output = self.check(files)
        self.assertEqual(code, 0, output)
        return output

    def assertFails(self, files, *expected):
        code, output = self.check(files)
        self.assertEqual(code, 1, output)
        for text in expected:
            self.assertIn(text, output)
        return output

    def test_includes_of_own_and_lower_layers_pass(self):
        output = self.assertPasses({
            "app/text.h": "#pragma once\n#include <string>\n",
            "model/profile.h": '#include "app/text.h"\n#include "model/codes.h"\n',
            "model/profile.cpp": '#include "profile.h"\n#include "hidapi/hidapi.h"\n',
            "model/codes.h": "",
            "ui/button.cpp": '#include "model/profile.h"\n#include <QWidget>\n',
            "desktop/main.cpp": '#include "ui/button.h"\n#include "session/session.h"\n',
        })
        self.assertIn("0 of 4 include arrows", output)

    def test_include_of_a_higher_layer_names_file_line_and_both_layers(self):
        output = self.assertFails({
            "ui/button.h": "",
            "model/profile.cpp": '#include "model/profile.h"\n\n#include "ui/button.h"\n',
        }, "model/profile.cpp:3:", "model (layer", "ui/button.h", "ui (layer", "a higher layer")
        self.assertIn("1 of 1 include arrows", output)

    def test_a_relative_path_is_read_as_the_header_it_names(self):
        self.assertFails({"model/profile.cpp": '#include "../ui/button.h"\n'},
                         "model/profile.cpp:1:", "ui/button.h")

    def test_folders_of_one_layer_may_not_include_each_other(self):
        self.assertFails({"hid/backend.cpp": '#include "sim/virtual_mouse.h"\n'},
                         "hid/backend.cpp:1:", "another folder of the same layer")
        self.assertFails({"demo/wiring.cpp": '#include "mainwnd/vantor_dlg.h"\n'},
                         "demo/wiring.cpp:1:")

    def test_test_code_may_include_test_helpers_of_any_folder_and_the_virtual_mouse(self):
        self.assertPasses({
            "device/link_test.cpp": '#include "mainwnd/testing/window_harness.h"\n'
                                    '#include "ui/test_dialog.h"\n'
                                    '#include "model/profile_test_support.h"\n'
                                    '#include "sim/virtual_mouse.h"\n'
                                    '#include "tests/support/temp_dir.h"\n',
            "device/testing/recorder.h": '#include "sim/frame_log.h"\n',
            "device/device_bench.cpp": '#include "sim/virtual_mouse.h"\n',
        })

    def test_test_code_may_not_include_other_headers_of_a_higher_layer(self):
        self.assertFails({"device/link_test.cpp": '#include "ui/button.h"\n'},
                         "device/link_test.cpp:1:", "a higher layer")
        self.assertFails({"device/testing/helper.h": '#include "edit/rules.h"\n'},
                         "device/testing/helper.h:1:")

    def test_production_code_may_not_include_a_test_helper(self):
        self.assertFails({"tools/gallery/render.cpp": '#include "platform/test_events.h"\n'},
                         "tools/gallery/render.cpp:1:", "test helper platform/test_events.h")
        # "test" must be a word of the name: contest.h is a production header.
        self.assertPasses({"tools/gallery/render.cpp": '#include "platform/contest.h"\n'})

    def test_a_folder_without_a_layer_is_reported(self):
        self.assertFails({"widgets/knob.cpp": '#include "app/text.h"\n'},
                         "folder widgets/ has no layer")
        self.assertFails({"app/text.cpp": '#include "widgets/knob.h"\n', "widgets/knob.h": ""},
                         "app/text.cpp:1:", "folder widgets/ has no layer")

    def test_the_folders_without_a_layer_may_include_any_header(self):
        self.assertPasses({"tests/support/temp_dir.h": '#include "desktop/options.h"\n',
                           "tests/support/file_bytes.cpp": '#include "mainwnd/vantor_dlg.h"\n',
                           "fuzz/fuzz_profile.cpp": '#include "hid/descriptor.h"\n'})

    def test_qt_starts_at_the_platform_layer(self):
        self.assertFails({"session/monitor/monitor.cpp": "#include <QTimer>\n"},
                         "session/monitor/monitor.cpp:1:", "Qt header <QTimer>")
        self.assertPasses({"platform/timer.cpp": "#include <QTimer>\n",
                           "model/settings_test.cpp": "#include <QJsonDocument>\n"})

    def test_build_trees_and_hidden_folders_are_not_read(self):
        self.assertPasses({
            "build/CMakeCache.txt": "",
            "build/include/model/wrong.h": '#include "ui/button.h"\n',
            ".git/model.h": '#include "ui/button.h"\n',
        })

    def test_a_library_may_not_link_a_library_of_a_higher_layer(self):
        self.assertFails({
            "ui/CMakeLists.txt": "add_library(vantor_ui STATIC button.cpp)\n",
            "model/CMakeLists.txt": "# The model.\nvantor_core_library(vantor_model\n"
                                    "  profile.cpp)\n\ntarget_link_libraries(vantor_model\n"
                                    "  PUBLIC vantor_app  # the base\n  vantor_ui)\n",
            "app/CMakeLists.txt": "add_library(vantor_app STATIC text.cpp)\n",
        }, "model/CMakeLists.txt:5:", "vantor_model of model (layer", "links vantor_ui of ui")

    def test_links_down_and_test_targets_pass(self):
        self.assertPasses({
            "ui/CMakeLists.txt": "add_library(vantor_ui STATIC button.cpp)\n"
                                 "target_link_libraries(vantor_ui PUBLIC vantor_model Qt6::Widgets)\n",
            "model/CMakeLists.txt": "add_library(vantor_model STATIC profile.cpp)\n"
                                    "add_executable(model_tests profile_test.cpp)\n"
                                    "target_link_libraries(model_tests PRIVATE vantor_ui)\n",
        })

    def test_a_library_may_not_link_a_test_helper_library(self):
        self.assertFails({
            "platform/CMakeLists.txt": "add_library(vantor_ui_test_support STATIC test_main.cpp)\n",
            "ui/CMakeLists.txt": "add_library(vantor_ui STATIC button.cpp)\n"
                                 "target_link_libraries(vantor_ui PUBLIC vantor_ui_test_support)\n",
        }, "ui/CMakeLists.txt:2:", "links the test helper library vantor_ui_test_support")


if __name__ == "__main__":
    unittest.main()
