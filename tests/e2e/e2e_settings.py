"""The settings file that the program leaves in the throw-away HOME."""

import configparser
import os

from e2e_atspi import Failure


def read_settings(config_home):
    """The [Settings] section of the program's settings file, keys in lower case."""
    path = os.path.join(config_home, "Pictavo", "Pictavo.ini")
    if not os.path.isfile(path):
        raise Failure(f"the program left no settings file at {path}")
    parser = configparser.ConfigParser(interpolation=None)  # keys match in any case
    parser.read(path, encoding="utf-8")
    if not parser.has_section("Settings"):
        raise Failure(f"{path} has no [Settings] section:\n{open(path).read()}")
    return dict(parser["Settings"])


def check_settings(checks, config_home, expected, stage):
    stored = read_settings(config_home)
    for key, value in expected.items():
        checks.equal(stored.get(key.lower()), value, f"{stage}: setting {key}")
