"""Where the package lies, and texts as the engine takes them: bytes,
UTF-8 for Python's strings, with the bytes of file names kept as Python
keeps them."""

import os

PACKAGE_DIRECTORY = os.path.dirname(os.path.abspath(__file__))


def engine_text(text):
    """A str as the engine's bytes."""
    return text.encode("utf-8", "surrogateescape")


def engine_path(path):
    """A path (str, bytes or os.PathLike) as the engine's bytes, or None."""
    return None if path is None else os.fsencode(path)
