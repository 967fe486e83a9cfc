"""The version of the jwwgaibu package: the version of the library it is made for."""
__version__ = "1.1.0"
