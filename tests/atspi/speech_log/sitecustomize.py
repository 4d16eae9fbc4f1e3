# Loaded by the screen reader's Python when this folder is on PYTHONPATH:
# every utterance it logs also goes, one line each and written at once, to
# the file KALKULATOR_SPEECH_LOG names, so that a test can wait for a word
# while the reader runs (its debug file is written in large blocks).
import logging
import os

_path = os.environ.get("KALKULATOR_SPEECH_LOG")
if _path:
    _handler = logging.FileHandler(_path, encoding="utf-8")
    _handler.setFormatter(logging.Formatter("%(message)s"))
    logging.getLogger("speech").addHandler(_handler)
