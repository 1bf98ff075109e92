// Empty: the layer checks link whole layers into a shared object to find upward references.
