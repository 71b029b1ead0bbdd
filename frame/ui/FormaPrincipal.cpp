#include "frame/ui/FormaPrincipal.h"

FormaPrincipal* Forma_Principal = nullptr;

FormaPrincipal::~FormaPrincipal() = default;
