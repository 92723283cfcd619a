// Linked with one layer's whole archive: the link fails when the layer calls a layer above it.
int main() {
    return 0;
}
