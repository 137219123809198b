"""The wheel holds a compiled module that setuptools did not build (the
project's CMake did): it is a wheel for this Python and platform, not a
pure one."""

from setuptools import setup
from setuptools.dist import Distribution


class CompiledDistribution(Distribution):
    def has_ext_modules(self):
        return True


setup(distclass=CompiledDistribution)
