# The two commands a newcomer needs are `make run` and `make test`; each
# installs the Debian packages that are missing first.

BUILD := build
PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base \
	gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly libcdio-dev \
	fonts-dejavu-core xvfb xauth desktop-file-utils appstream dpkg-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS := $(shell nproc)
# CI builds with WERROR=ON, so that a warning fails it.
WERROR ?= OFF
PREFIX ?= /usr/local

.PHONY: all deps build run test shots bench install package clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DTIRLITTI_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/demo && ../tirlitti

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

shots: build
	$(BUILD)/tests/tirlitti_shots $(BUILD)/shots

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

# PREFIX and DESTDIR as usual; sudo only when the target folder needs it.
install: build
	@target="$(DESTDIR)$(PREFIX)"; mkdir -p "$$target" 2>/dev/null; \
	if [ -w "$$target" ]; then sudo=; else sudo="$(SUDO)"; fi; \
	$$sudo env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
